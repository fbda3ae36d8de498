CREATE OR REPLACE TRIGGER kontrah_listy_ai AFTER INSERT ON kontrah FOR EACH ROW
  -- A new counterparty gets its kept row of empty lists, so the first of
  -- its branches, accounts or e-invoice addresses joins the row in one
  -- write like the others.
BEGIN
  IF NEW.GUID <> '' THEN
    INSERT IGNORE INTO @AUTH@.kontrah_listy (KontrGUID) VALUES (NEW.GUID);
  END IF;
END
