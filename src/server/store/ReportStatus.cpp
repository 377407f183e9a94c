/*
 * Turns a report's status into the text kept in the reports table and back; a text other than
 * "verified" or "refused" reads as pending.
 */
#include "server/store/Store.h"

namespace gloom::server {

const char* statusName(ReportStatus status) {
    switch (status) {
        case ReportStatus::Verified: return "verified";
        case ReportStatus::Refused: return "refused";
        case ReportStatus::Pending: break;
    }
    return "pending";
}

ReportStatus statusNamed(const std::string& name) {
    if (name == "verified") return ReportStatus::Verified;
    if (name == "refused") return ReportStatus::Refused;
    return ReportStatus::Pending;
}

}  // namespace gloom::server
