CREATE OR REPLACE TRIGGER kontrah_branze_listy_ai AFTER INSERT ON kontrah_branze FOR EACH ROW
  -- The counterparty's kept list in the register follows its rows. A row
  -- numbered after those the list was made from joins its end (the list
  -- keeps the rows' order) in one write of the kept row, which locks it, so
  -- a load of many rows reads no other row; a row numbered before, or one
  -- of a counterparty without its kept row, makes the list anew.
  -- A bulk load (kontrah_bulk_load) makes the list once after its rows
  -- instead: the deferral is asked first and alone (see
  -- kontakty_listy_szukaj_ai).
t: BEGIN
  IF LASTVAL(@AUTH@.kontrah_bulk_seq) % 2 THEN
    LEAVE t;
  END IF;
  IF IFNULL(NEW.kontrGUID, '') <> '' AND NEW.treenode IS NOT NULL THEN
    UPDATE @AUTH@.kontrah_listy SET branze = LEFT(CONCAT_WS(',', branze, NEW.treenode), 250), branze_idn = NEW.idn
     WHERE KontrGUID = NEW.kontrGUID AND branze_idn < NEW.idn;
    IF ROW_COUNT() = 0 THEN
      CALL _kontrah_listy_refresh(NEW.kontrGUID, 'branze');
    END IF;
  END IF;
END
