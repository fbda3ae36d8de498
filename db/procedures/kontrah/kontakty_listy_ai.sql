CREATE OR REPLACE TRIGGER kontakty_listy_ai AFTER INSERT ON kontakty FOR EACH ROW
  -- The counterparty's kept list of e-invoice addresses follows its rows: an
  -- active e-mail contact described as an e-invoice numbered after those
  -- the list was made from joins its end in one write, one numbered before
  -- (or without the kept row) makes the list anew (as for the branches);
  -- other contacts change nothing. The list is cut where the rebuild's join
  -- is cut.
  -- A bulk load (kontrah_bulk_load) makes the list once after its rows instead.
BEGIN
  IF IFNULL(NEW.kontrGUID, '') <> '' AND NEW.typ_medium = 3 AND NEW.nieaktywny = 0 AND NEW.opis LIKE 'e%faktur%'
     AND NEW.adres LIKE '%@%' AND IFNULL(LASTVAL(@AUTH@.kontrah_bulk_seq) % 2, 0) = 0 THEN
    UPDATE @AUTH@.kontrah_listy SET mail_efaktura = LEFT(CONCAT_WS(',', mail_efaktura, NEW.adres), 1048576),
           kontakty_idn = NEW.idn
     WHERE KontrGUID = NEW.kontrGUID AND kontakty_idn < NEW.idn;
    IF ROW_COUNT() = 0 THEN
      CALL _kontrah_listy_refresh(NEW.kontrGUID, 'kontakty');
    END IF;
  END IF;
END
