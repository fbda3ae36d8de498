CREATE OR REPLACE TRIGGER rachbankowe_listy_ai AFTER INSERT ON rachbankowe FOR EACH ROW
  -- The counterparty's kept list in the register follows its rows: a row
  -- numbered after those the list was made from joins its end in one write,
  -- one numbered before (or without the kept row) makes the list anew (as
  -- for the branches).
  -- A bulk load (kontrah_bulk_load) makes the list once after its rows
  -- instead: the deferral is asked first and alone (see
  -- kontakty_listy_szukaj_ai).
t: BEGIN
  IF LASTVAL(@AUTH@.kontrah_bulk_seq) % 2 THEN
    LEAVE t;
  END IF;
  IF IFNULL(NEW.kontrGUID, '') <> '' AND NEW.NrRachunku IS NOT NULL THEN
    UPDATE @AUTH@.kontrah_listy SET konta_bankowe = LEFT(CONCAT_WS(',', konta_bankowe, NEW.NrRachunku), 250),
           konta_idn = NEW.idn
     WHERE KontrGUID = NEW.kontrGUID AND konta_idn < NEW.idn;
    IF ROW_COUNT() = 0 THEN
      CALL _kontrah_listy_refresh(NEW.kontrGUID, 'konta');
    END IF;
  END IF;
END
