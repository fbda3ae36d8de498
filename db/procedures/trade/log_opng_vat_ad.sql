CREATE OR REPLACE TRIGGER log_opng_vat_ad AFTER DELETE ON `log` FOR EACH ROW
-- The kept newest VAT-payer check of a document deleted from the log: the
-- newest of the document's remaining checks is found (with shared locks,
-- so a check being logged meanwhile is waited for).
BEGIN
  IF OLD.miejsce = 2000 AND OLD.czynnosc = 300 THEN
    UPDATE @AUTH@.opng_objetosc
       SET vat_log_idn = (SELECT MAX(L.idn) FROM @AUTH@.log_entries L
                           WHERE L.GUIDlink = OLD.GUIDlink AND L.miejsce = 2000 AND L.czynnosc = 300 LOCK IN SHARE MODE)
     WHERE GUIDNg = OLD.GUIDlink AND vat_log_idn = OLD.idn;
  END IF;
END
