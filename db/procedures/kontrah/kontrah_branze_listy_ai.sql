CREATE OR REPLACE TRIGGER kontrah_branze_listy_ai AFTER INSERT ON kontrah_branze FOR EACH ROW
  -- The counterparty's kept list in the register follows its rows. A row
  -- numbered after the counterparty's others joins the end of its list (the
  -- list keeps the rows' order), so a load of many rows writes one short
  -- change per row instead of joining the whole list again; a row numbered
  -- before another makes the list anew.
  -- Its own table is read through the logon schema's view, as every
  -- trigger reads: a session's temporary table of that name never stands in.
BEGIN
  IF IFNULL(NEW.kontrGUID, '') <> '' AND NEW.treenode IS NOT NULL THEN
    IF EXISTS (SELECT 1 FROM @AUTH@.kontrah_branze KB WHERE KB.kontrGUID = NEW.kontrGUID AND KB.idn > NEW.idn) THEN
      CALL _kontrah_listy_refresh(NEW.kontrGUID, 'branze');
    ELSE
      INSERT INTO @AUTH@.kontrah_listy (KontrGUID, branze) VALUES (NEW.kontrGUID, LEFT(NEW.treenode, 250))
        ON DUPLICATE KEY UPDATE branze = LEFT(CONCAT_WS(',', branze, NEW.treenode), 250);
    END IF;
  END IF;
END
