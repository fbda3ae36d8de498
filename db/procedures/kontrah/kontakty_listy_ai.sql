CREATE OR REPLACE TRIGGER kontakty_listy_ai AFTER INSERT ON kontakty FOR EACH ROW
  -- The counterparty's kept list of e-invoice addresses follows its rows: an
  -- active e-mail contact described as an e-invoice numbered after the
  -- counterparty's other such contacts joins the end of the list, one
  -- numbered before another makes the list anew; other contacts change
  -- nothing.
  -- Its own table is read through the logon schema's view, as every
  -- trigger reads: a session's temporary table of that name never stands in.
BEGIN
  IF IFNULL(NEW.kontrGUID, '') <> '' AND NEW.typ_medium = 3 AND NEW.nieaktywny = 0 AND NEW.opis LIKE 'e%faktur%'
     AND NEW.adres LIKE '%@%' THEN
    IF EXISTS (SELECT 1 FROM @AUTH@.kontakty KT WHERE KT.kontrGUID = NEW.kontrGUID AND KT.typ_medium = 3 AND KT.idn > NEW.idn
                  AND KT.nieaktywny = 0 AND KT.opis LIKE 'e%faktur%' AND KT.adres LIKE '%@%') THEN
      CALL _kontrah_listy_refresh(NEW.kontrGUID, 'kontakty');
    ELSE
      INSERT INTO @AUTH@.kontrah_listy (KontrGUID, mail_efaktura) VALUES (NEW.kontrGUID, NEW.adres)
        ON DUPLICATE KEY UPDATE mail_efaktura = CONCAT_WS(',', mail_efaktura, NEW.adres);
    END IF;
  END IF;
END
