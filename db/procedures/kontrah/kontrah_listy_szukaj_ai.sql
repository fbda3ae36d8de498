CREATE OR REPLACE TRIGGER kontrah_listy_szukaj_ai AFTER INSERT ON kontrah FOR EACH ROW
  -- A new counterparty gets its kept row of empty lists (kontrah_listy), so
  -- the first of its branches, accounts or e-invoice addresses joins the
  -- row in one write like the others, and its search row (kontrah_szukaj),
  -- written from the inserted row itself in one short write; contacts
  -- stored before their counterparty (some imports load them first) left
  -- its key in kontrah_szukaj_kontakty, and then the search row is made
  -- whole from them. Only that table of the logon schema is read, so a bulk
  -- load opens no view of the contacts per row. The persons that named its
  -- GUID before it existed take its symbol (osoby.kontr_symbol). All in one
  -- trigger, so a row pays one call of a trigger and one check of the
  -- deferral.
  -- A bulk load (kontrah_bulk_load) makes both once after its rows instead:
  -- the deferral is asked first and alone (see kontakty_listy_szukaj_ai).
t: BEGIN
  IF LASTVAL(@AUTH@.kontrah_bulk_seq) % 2 THEN
    LEAVE t;
  END IF;
  UPDATE @AUTH@.osoby_kontr_symbol SET kontr_symbol = NEW.symbol, aLocaltime = aLocaltime
   WHERE kontrGUID = NEW.GUID AND NOT (BINARY kontr_symbol <=> BINARY NEW.symbol);
  IF NEW.GUID <> '' THEN
    INSERT IGNORE INTO @AUTH@.kontrah_listy (KontrGUID) VALUES (NEW.GUID);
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
