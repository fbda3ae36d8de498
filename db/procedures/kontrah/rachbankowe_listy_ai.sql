CREATE OR REPLACE TRIGGER rachbankowe_listy_ai AFTER INSERT ON rachbankowe FOR EACH ROW
  -- The counterparty's kept list in the register follows its rows: a row
  -- numbered after the counterparty's others joins the end of its list, one
  -- numbered before another makes the list anew (as for the branches).
  -- Its own table is read through the logon schema's view, as every
  -- trigger reads: a session's temporary table of that name never stands in.
BEGIN
  IF IFNULL(NEW.kontrGUID, '') <> '' AND NEW.NrRachunku IS NOT NULL THEN
    IF EXISTS (SELECT 1 FROM @AUTH@.rachbankowe rb WHERE rb.kontrGUID = NEW.kontrGUID AND rb.idn > NEW.idn) THEN
      CALL _kontrah_listy_refresh(NEW.kontrGUID, 'konta');
    ELSE
      INSERT INTO @AUTH@.kontrah_listy (KontrGUID, konta_bankowe) VALUES (NEW.kontrGUID, LEFT(NEW.NrRachunku, 250))
        ON DUPLICATE KEY UPDATE konta_bankowe = LEFT(CONCAT_WS(',', konta_bankowe, NEW.NrRachunku), 250);
    END IF;
  END IF;
END
