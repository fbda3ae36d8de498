#pragma once
// The search of the new-person wizard for persons it may be about to
// create twice: every person (not deleted) whose surname begins with the
// typed surname, and with a PESEL also every person whose PESEL begins
// with it, whatever the surname. The rows are whole rows of osoby with
// detail (the person's information texts), nazwa ("symbol - name" of the
// person's counterparty) and IsPesel ("1" for the same PESEL).
//
// Both texts are bound and their LIKE wildcards escaped; each is a prefix
// search on its own column, so each reads its own index (Nazwisko,
// NrPesel) and the two are joined by key.

#include <QString>

#include <memory>

class TClientDataSet;

// The statement of the search (named parameters :surname, :pesel and
// :peselPrefix); with WithPesel off only the surname branch. PersonColumns
// lists the columns of osoby O (PersonPublicColumns); the confidential ones
// come from osoby_poufne, so the PESEL is found and shown only for a user
// with the right to them.
QString PersonDuplicatesSQL(bool WithPesel, const QString &PersonColumns = QStringLiteral("O.*"));
// The found persons, in surname and given-name order; nullptr without a
// connection. An empty surname and PESEL find nothing.
std::unique_ptr<TClientDataSet> OpenPersonDuplicates(const QString &Surname, const QString &Pesel);

// Binds a found person without a counterparty to the counterparty: true
// when the person was bound; a person who meanwhile got a counterparty is
// left as it is (false).
bool BindPersonToKontrah(const QString &PersonGUID, const QString &KontrGUID);
