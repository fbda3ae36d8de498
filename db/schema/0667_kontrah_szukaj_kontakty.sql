-- The keys of counterparties not (or no longer) in kontrah whose contacts
-- with an address are stored (some imports load contacts before their
-- counterparty): a new counterparty reads its contacts for its search row
-- only when its key is here, so the insert of any other opens no view of
-- the contacts (that read per row was the largest part of a bulk load).
-- Kept by the search rows' refresh (_kontrah_szukaj_refresh) and taken by
-- kontrah_listy_szukaj_ai; in the logon schema, written by the triggers directly.
CREATE TABLE IF NOT EXISTS @AUTH@.kontrah_szukaj_kontakty (
  GUID VARCHAR(38) NOT NULL,
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Contacts stored before this table (or around the triggers) count too.
INSERT IGNORE INTO @AUTH@.kontrah_szukaj_kontakty (GUID)
  SELECT DISTINCT C.kontrGUID FROM @DB@.kontakty C
   WHERE C.kontrGUID <> '' AND C.adres <> ''
     AND NOT EXISTS (SELECT 1 FROM @DB@.kontrah K WHERE K.GUID = C.kontrGUID);
