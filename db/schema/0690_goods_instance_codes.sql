-- Instance barcodes: a running number each instance's own barcode is made
-- of (the number in nine digits and a "0"), the codes it carried before
-- (newest first, ";" between), whether it was given a new code and is
-- waiting for its label, the count of scans of a retired code, and the
-- mark of instances to be checked before they are taken.
ALTER TABLE towrng_instancje
  ADD COLUMN IF NOT EXISTS `idn` INT NOT NULL AUTO_INCREMENT UNIQUE,
  ADD COLUMN IF NOT EXISTS `kod_kreskowy_old` TEXT NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `zmiana_kodu` TINYINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `printed` TINYINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `err_count_old_kod` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `weryfikuj` TINYINT NOT NULL DEFAULT 0,
  ADD INDEX IF NOT EXISTS ix_instancje_kod_old (kod_kreskowy_old(20));
