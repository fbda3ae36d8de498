-- An order line copied by the clone with a selection of positions names the
-- line it was copied from, so that the next selection shows how much of the
-- line was copied already ("Wygenerowano").
ALTER TABLE zmpo
  ADD COLUMN IF NOT EXISTS `klon_zrodlo` VARCHAR(38) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS ix_zmpo_klon_zrodlo (klon_zrodlo);
