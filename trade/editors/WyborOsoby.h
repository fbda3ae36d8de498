#pragma once
// The rows of the person-choice wizard of a document header: the persons
// (rodzaj 1) and groups of persons (rodzaj 0) of a counterparty, the
// members of a group, and a person's name as the header shows it. Each
// reads the work connection and raises what the server raises; the caller
// owns the datasets (columns Imiona, Nazwisko, rodzaj, GUID, idnuser, the
// last three hidden, by name).

#include <QString>

#include <memory>

class TClientDataSet;

namespace WyborOsoby {

inline constexpr int GroupKind = 0;
inline constexpr int PersonKind = 1;

std::unique_ptr<TClientDataSet> OpenPersonsAndGroups(const QString &KontrGUID);
std::unique_ptr<TClientDataSet> OpenGroupMembers(const QString &GroupGUID);
// "Imiona Nazwisko" of the person or group; empty when there is none (or
// no connection; a failed read is logged by the connection).
QString PersonName(const QString &GUID);

}   // namespace WyborOsoby
