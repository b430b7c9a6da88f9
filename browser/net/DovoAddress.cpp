/*
 * Joins the fields in order; an empty password still leaves its lead.
 */
#include "browser/net/DovoAddress.h"

std::string DovoRequestAddress(const DovoFields& fields) {
  return fields.server + "/user=" + fields.user + kDovoPasswordLead + fields.password +
         ";action=" + fields.action + ";" + fields.message;
}
