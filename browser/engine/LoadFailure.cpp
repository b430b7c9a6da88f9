/*
 * Turns failures the engine reports into plain sentences and a small HTML page to show them in. A
 * load error is matched by domain and code, from the silent cases through the specific ones to a
 * general text that quotes the engine's message. The heading and text that result are plain text;
 * they are escaped only when the HTML is built. One port table answers both whether a port is
 * blocked and what its service is called. Nothing here keeps state between calls.
 */
#include "browser/engine/LoadFailure.h"

#include <algorithm>
#include <iterator>

namespace {

// The engine's error domains and the codes that matter here (WebKit's public
// error enums, GIO's, which libsoup 3 reports its transport errors in).
constexpr char kWebKitNetwork[] = "WebKitNetworkError";
constexpr int kWebKitNetworkCancelled = 302;
constexpr char kWebKitPolicy[] = "WebKitPolicyError";
constexpr int kWebKitPolicyInterrupted = 102;  // turned into a download, or refused by policy
constexpr int kWebKitPolicyRestrictedPort = 103;
constexpr char kWebKitPlugin[] = "WebKitPluginError";
constexpr int kWebKitPluginWillHandleLoad = 204;
// What a page's process sees when the network process ends under a load.
constexpr char kWebKitInternal[] = "WebKitErrorDomain";
constexpr char kResolver[] = "g-resolver-error-quark";
constexpr char kGio[] = "g-io-error-quark";
constexpr int kGioCancelled = 19;
constexpr int kGioConnectionRefused = 39;

// Codes are only unique within their domain, so both must match. The domain is compared by its
// text, not by pointer.
bool ErrorIs(const LoadError& error, const char* domain, int code) {
  return error.domain == domain && error.code == code;
}

// Strips trailing stops and spaces so the caller can add exactly one stop: "Timed out. " becomes
// "Timed out". The empty check comes first because back() on an empty string is undefined.
std::string WithoutFinalStop(std::string text) {
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  return text;
}

// The services of the ports the engine blocks (the web's list of bad ports).
struct PortService {
  int port;
  const char* name;
};
// A port needs one row only, since the lookup takes the first match. A row added here also makes
// IsBlockedPort say yes for that port.
constexpr PortService kBlockedPortServices[] = {
    {1, "tcpmux"},      {7, "echo"},        {9, "discard"},     {11, "systat"},
    {13, "daytime"},    {15, "netstat"},    {17, "qotd"},       {19, "chargen"},
    {20, "FTP data"},   {21, "FTP"},        {22, "SSH"},        {23, "Telnet"},
    {25, "SMTP mail"},  {37, "time"},       {42, "name"},       {43, "whois"},
    {53, "DNS"},        {69, "TFTP"},       {77, "RJE"},        {79, "finger"},
    {87, "ttylink"},    {95, "SUPDUP"},     {101, "hostname"},  {102, "ISO-TSAP"},
    {103, "gppitnp"},   {104, "ACR-NEMA"},  {109, "POP2 mail"}, {110, "POP3 mail"},
    {111, "RPC"},       {113, "ident"},     {115, "SFTP"},      {117, "UUCP path"},
    {119, "NNTP news"}, {123, "NTP"},       {135, "RPC"},       {137, "NetBIOS"},
    {139, "NetBIOS"},   {143, "IMAP mail"}, {161, "SNMP"},      {179, "BGP"},
    {389, "LDAP"},      {427, "SLP"},       {465, "SMTP mail"}, {512, "exec"},
    {513, "login"},     {514, "shell"},     {515, "printer"},   {526, "tempo"},
    {530, "courier"},   {531, "chat"},      {532, "netnews"},   {540, "UUCP"},
    {548, "AFP"},       {554, "RTSP"},      {556, "remotefs"},  {563, "NNTP news"},
    {587, "SMTP mail"}, {601, "syslog"},    {636, "LDAP"},      {989, "FTP data"},
    {990, "FTP"},       {993, "IMAP mail"}, {995, "POP3 mail"}, {1719, "H.323"},
    {1720, "H.323"},    {1723, "PPTP"},     {2049, "NFS"},      {3659, "Apple SASL"},
    {4045, "NFS lock"}, {4190, "Sieve"},    {5060, "SIP"},      {5061, "SIP"},
    {6000, "X11"},      {6566, "SANE"},     {6665, "IRC"},      {6666, "IRC"},
    {6667, "IRC"},      {6668, "IRC"},      {6669, "IRC"},      {6679, "IRC"},
    {6697, "IRC"},      {10080, "Amanda"},
};

}  // namespace

bool IsBlockedPort(int port) {
  return std::any_of(std::begin(kBlockedPortServices), std::end(kBlockedPortServices),
                     [port](const PortService& service) { return service.port == port; });
}

OwnPageText BlockedPortPage(int port) {
  const auto* known =
      std::find_if(std::begin(kBlockedPortServices), std::end(kBlockedPortServices),
                   [port](const PortService& service) { return service.port == port; });
  // The name is optional: port 22 reads "another service (SSH), so", while a port without a row
  // reads "another service, so". The end pointer must not be dereferenced, hence the test.
  const std::string service =
      known != std::end(kBlockedPortServices) ? std::string(" (") + known->name + ")" : "";
  return {"Port blocked", "Port " + std::to_string(port) +
                              " is blocked: it belongs to another service" + service +
                              ", so the browser does not connect to it."};
}

std::optional<OwnPageText> LoadFailurePage(const LoadError& error) {
  // These must be tested before the general text at the end, which would otherwise report a load
  // that was stopped or diverted on purpose as a failure.
  if (ErrorIs(error, kWebKitNetwork, kWebKitNetworkCancelled) ||
      ErrorIs(error, kGio, kGioCancelled) ||
      ErrorIs(error, kWebKitPolicy, kWebKitPolicyInterrupted) ||
      ErrorIs(error, kWebKitPlugin, kWebKitPluginWillHandleLoad)) {
    return std::nullopt;
  }
  // Same domain as the interrupted load above, told apart by code alone: 102 stays silent, 103
  // gets a page.
  if (ErrorIs(error, kWebKitPolicy, kWebKitPolicyRestrictedPort))
    return BlockedPortPage(error.port);
  if (ErrorIs(error, kGio, kGioConnectionRefused)) {
    return OwnPageText{"Connection refused",
                       "Nothing on " + error.host + " answers on port " +
                           std::to_string(error.port) +
                           " (the connection was refused), so the page was not loaded."};
  }
  // The whole domain counts, whatever the code, so different resolver errors give this same page.
  if (error.domain == kResolver) {
    return OwnPageText{"Host not found", "No host named " + error.host +
                                             " could be found, so the page was not loaded."};
  }
  // Matched by domain alone too; the engine's own message is dropped for one that tells the user
  // what to do.
  if (error.domain == kWebKitInternal) {
    return OwnPageText{"Page not loaded",
                       "The browser's network process ended while the page was loading. "
                       "Refresh loads it again."};
  }
  // An address without a host, such as a local file's, would leave a gap after "on", so the
  // sentence is built without it.
  const std::string where = error.host.empty() ? "The page" : "The page on " + error.host;
  return OwnPageText{"Page not loaded",
                     where + " could not be loaded: " + WithoutFinalStop(error.message) + "."};
}

namespace {
std::string EscapedHtml(const std::string& text) {
  // The length -1 means the text ends at its null byte. GLib allocates the result, so it is copied
  // into the string before being freed with g_free.
  gchar* escaped = g_markup_escape_text(text.c_str(), -1);
  std::string html = escaped;
  g_free(escaped);
  return html;
}
}  // namespace

std::string OwnPageHtml(const std::string& heading, const std::string& text) {
  // Both arguments are escaped here, so callers must pass plain text: text already escaped would
  // show its entities to the reader. Hosts and engine messages can hold markup characters, which
  // would otherwise become part of the page. The charset is declared so that names outside ASCII
  // read correctly.
  return "<html><head><meta charset=\"utf-8\"><title>" + EscapedHtml(heading) +
         "</title></head><body><h1>" + EscapedHtml(heading) + "</h1><p>" + EscapedHtml(text) +
         "</p></body></html>";
}

std::string WebProcessEndedText(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "The page used too much memory and was stopped";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "The page's process was ended";
    // Takes in the crash reason and any value not named above, so the function returns a text for
    // every reason.
    default:
      return "The page's process crashed";
  }
}

std::string CertificateProblemText(GTlsCertificateFlags flags) {
  // The flags are single bits and several can be set at once. Rows are tried in this order, which
  // is also the order of the reasons in the text.
  static const struct {
    GTlsCertificateFlags flag;
    const char* text;
  } kProblems[] = {
      {G_TLS_CERTIFICATE_UNKNOWN_CA, "it is not signed by a trusted authority"},
      {G_TLS_CERTIFICATE_BAD_IDENTITY, "it is made out to another host"},
      {G_TLS_CERTIFICATE_NOT_ACTIVATED, "it is not valid yet"},
      {G_TLS_CERTIFICATE_EXPIRED, "it has expired"},
      {G_TLS_CERTIFICATE_REVOKED, "it has been revoked"},
      {G_TLS_CERTIFICATE_INSECURE, "its algorithm is insecure"},
  };
  std::string text;
  for (const auto& problem : kProblems) {
    if ((flags & problem.flag) == 0) continue;
    // The separator goes in only before a second or later reason: an unknown authority and an
    // expired date give "it is not signed by a trusted authority, it has expired".
    if (!text.empty()) text += ", ";
    text += problem.text;
  }
  // Reached with no text when the flags are zero or hold only bits without a row, such as GLib's
  // generic error, so the caller still gets a reason to show.
  return text.empty() ? "it could not be checked" : text;
}
