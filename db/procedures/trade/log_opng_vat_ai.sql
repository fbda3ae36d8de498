CREATE OR REPLACE TRIGGER log_opng_vat_ai AFTER INSERT ON `log` FOR EACH ROW
-- A document's VAT-payer check (place 2000, action 300) becomes its newest
-- one kept for the operations register unless a newer is kept already.
-- Every other entry passes by this one test.
BEGIN
  IF NEW.miejsce = 2000 AND NEW.czynnosc = 300 THEN
    INSERT INTO @AUTH@.opng_objetosc (GUIDNg, vat_log_idn) VALUES (NEW.GUIDlink, NEW.idn)
      ON DUPLICATE KEY UPDATE vat_log_idn = GREATEST(IFNULL(vat_log_idn, NEW.idn), NEW.idn);
  END IF;
END
