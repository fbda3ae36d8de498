CREATE OR REPLACE TRIGGER kontrah_listy_ai AFTER INSERT ON kontrah FOR EACH ROW
  -- A new counterparty gets its kept row of empty lists, so the first of
  -- its branches, accounts or e-invoice addresses joins the row in one
  -- write like the others.
  -- A bulk load (kontrah_bulk_load) makes the kept row once after its rows instead.
BEGIN
  IF NEW.GUID <> '' AND IFNULL(LASTVAL(@AUTH@.kontrah_bulk_seq) % 2, 0) = 0 THEN
    INSERT IGNORE INTO @AUTH@.kontrah_listy (KontrGUID) VALUES (NEW.GUID);
  END IF;
END
