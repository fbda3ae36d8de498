CREATE OR REPLACE TRIGGER kontrah_szukaj_ai AFTER INSERT ON kontrah FOR EACH ROW
  -- The new counterparty's search row, written from the inserted row itself
  -- in one short write; contacts stored before their counterparty (some
  -- imports load them first) left its key in kontrah_szukaj_kontakty, and
  -- then the row is made whole from them. Only that table of the logon
  -- schema is read, so a bulk load opens no view of the contacts per row.
  -- A bulk load (kontrah_bulk_load) makes the search row once after its rows instead.
BEGIN
  IF NEW.GUID <> '' AND IFNULL(LASTVAL(@AUTH@.kontrah_bulk_seq) % 2, 0) = 0 THEN
    IF EXISTS (SELECT 1 FROM @AUTH@.kontrah_szukaj_kontakty M WHERE M.GUID = NEW.GUID) THEN
      DELETE FROM @AUTH@.kontrah_szukaj_kontakty WHERE GUID = NEW.GUID;
      CALL _kontrah_szukaj_refresh(NEW.GUID);
    ELSE
      INSERT INTO @AUTH@.kontrah_szukaj (GUID, symbol, deleted, ugrpGUID, tekst)
      VALUES (NEW.GUID, NEW.symbol, NEW.deleted, NEW.ugrpGUID,
              CONCAT_WS(' ', NEW.symbol, NEW.nazwa, NEW.NazwaMiasta, NEW.ulica, NEW.nip,
                        REPLACE(REPLACE(NEW.nip, '-', ''), ' ', '')))
      ON DUPLICATE KEY UPDATE symbol = VALUES(symbol), deleted = VALUES(deleted), ugrpGUID = VALUES(ugrpGUID),
                              tekst = VALUES(tekst);
    END IF;
  END IF;
END
