CREATE OR REPLACE TRIGGER log_opng_vat_au AFTER UPDATE ON `log` FOR EACH ROW
-- An entry that became or stopped being a document's VAT-payer check, or
-- moved to another document or key: the newest checks of the documents it
-- left and joined are found anew (with shared locks). Found, not moved:
-- the server runs this trigger also for a row an UPDATE IGNORE skipped.
-- Changes of the entry's time or text need nothing: the register reads
-- the entry by its key.
BEGIN
  IF NOT (NEW.idn <=> OLD.idn AND NEW.GUIDlink <=> OLD.GUIDlink AND NEW.miejsce <=> OLD.miejsce
          AND NEW.czynnosc <=> OLD.czynnosc)
     AND ((OLD.miejsce = 2000 AND OLD.czynnosc = 300) OR (NEW.miejsce = 2000 AND NEW.czynnosc = 300)) THEN
    UPDATE @AUTH@.opng_objetosc
       SET vat_log_idn = (SELECT MAX(L.idn) FROM @AUTH@.log_entries L
                           WHERE L.GUIDlink = OLD.GUIDlink AND L.miejsce = 2000 AND L.czynnosc = 300 LOCK IN SHARE MODE)
     WHERE GUIDNg = OLD.GUIDlink;
    IF NEW.miejsce = 2000 AND NEW.czynnosc = 300 THEN
      INSERT INTO @AUTH@.opng_objetosc (GUIDNg, vat_log_idn)
        SELECT NEW.GUIDlink, MAX(L.idn) FROM @AUTH@.log_entries L
         WHERE L.GUIDlink = NEW.GUIDlink AND L.miejsce = 2000 AND L.czynnosc = 300 LOCK IN SHARE MODE
        ON DUPLICATE KEY UPDATE vat_log_idn = VALUES(vat_log_idn);
    END IF;
  END IF;
END
