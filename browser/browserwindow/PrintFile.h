// The file "Print to File" proposes for the page shown.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

// The page's title as its bookmark is named (control characters left out,
// then FileNameOfTitle), or "page" for a page without one, with ".pdf", in
// folder, under a name no file has (taken) yet: "Receipt.pdf", else
// "Receipt (1).pdf", and so on, so that nothing is replaced unless the user
// picks an existing file, which the print dialog asks about. A title too long
// for a file name is cut short.
std::filesystem::path ProposedPrintFile(
    const std::wstring& title, const std::filesystem::path& folder,
    const std::function<bool(const std::filesystem::path&)>& taken);
// The same where taken means anything of that name is there, a link too.
std::filesystem::path ProposedPrintFile(const std::wstring& title,
                                        const std::filesystem::path& folder);
