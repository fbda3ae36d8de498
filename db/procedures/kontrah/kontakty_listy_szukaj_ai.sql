CREATE OR REPLACE TRIGGER kontakty_listy_szukaj_ai AFTER INSERT ON kontakty FOR EACH ROW
  -- An e-mail contact of a person makes the person's kept e-mail list again
  -- (_osoby_maile_refresh; the person was locked before the row went in).
  -- A contact with an address changes its counterparty's kept list of
  -- e-invoice addresses and its search row; other contacts change nothing.
  -- An active e-mail contact described as an e-invoice numbered after those
  -- the list was made from joins the list's end in one write, one numbered
  -- before (or without the kept row) makes the list anew (as for the
  -- branches); the list is cut where the rebuild's join is cut. The address
  -- joins the end of the search text in one short write (the text's
  -- addresses are in no set order), and a counterparty without its search
  -- row gets it made whole, so a load pays no rebuild per row. All in one
  -- trigger, so a row pays one call of a trigger and one check of the
  -- deferral.
  -- A bulk load (kontrah_bulk_load) makes them once after its rows instead:
  -- the deferral is asked first and alone, so a row of the load costs the
  -- least the server can give a trigger (a condition of several terms is
  -- prepared anew for every row).
t: BEGIN
  IF LASTVAL(@AUTH@.kontrah_bulk_seq) % 2 THEN
    LEAVE t;
  END IF;
  IF NEW.typ_medium = 3 THEN
    CALL _osoby_maile_refresh(NEW.osobaGUID);
  END IF;
  IF NEW.kontrGUID <> '' AND NEW.adres <> '' THEN
    IF NEW.typ_medium = 3 AND NEW.nieaktywny = 0 AND NEW.opis LIKE 'e%faktur%' AND NEW.adres LIKE '%@%' THEN
      UPDATE @AUTH@.kontrah_listy SET mail_efaktura = LEFT(CONCAT_WS(',', mail_efaktura, NEW.adres), 1048576),
             kontakty_idn = NEW.idn
       WHERE KontrGUID = NEW.kontrGUID AND kontakty_idn < NEW.idn;
      IF ROW_COUNT() = 0 THEN
        CALL _kontrah_listy_refresh(NEW.kontrGUID, 'kontakty');
      END IF;
    END IF;
    UPDATE @AUTH@.kontrah_szukaj SET tekst = CONCAT_WS(' ', tekst, NEW.adres) WHERE GUID = NEW.kontrGUID;
    IF ROW_COUNT() = 0 THEN
      CALL _kontrah_szukaj_refresh(NEW.kontrGUID);
    END IF;
  END IF;
END
