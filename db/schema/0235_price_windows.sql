-- The discounts editor keeps each matrix row by its GUID and says what the
-- row aims at on either side: rodzaj_rabatu_dla_t 0 one goods (GuidT),
-- 1 a node of the goods classification (towar, grupaGUID), 2 a goods
-- discount class (klasarabattowar); rodzaj_rabatu_dla_k 0 one
-- counterparty (GuidK), 1 a counterparty classification node (kontrahent),
-- 2 a counterparty discount class (klasarabatkontrah).
ALTER TABLE matrab
  ADD COLUMN IF NOT EXISTS `GUID` VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `rodzaj_rabatu_dla_t` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `grupaGUID` VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `rodzaj_rabatu_dla_k` INT NOT NULL DEFAULT 0;

-- Rows kept before the kinds existed (they have no GUID yet) take the
-- kinds their filled columns show, then a GUID; rows with a GUID keep the
-- kinds the editor gave them.
UPDATE matrab
   SET rodzaj_rabatu_dla_t = CASE WHEN GuidT <> '' THEN 0 WHEN klasarabattowar <> 0 THEN 2
                                  WHEN towar <> '' THEN 1 ELSE 0 END,
       rodzaj_rabatu_dla_k = CASE WHEN GuidK <> '' THEN 0 WHEN klasarabatkontrah <> 0 THEN 2
                                  WHEN kontrahent <> '' THEN 1 ELSE 0 END
 WHERE GUID = '';
UPDATE matrab SET GUID = CONCAT('{', UPPER(UUID()), '}') WHERE GUID = '';
ALTER TABLE matrab ADD UNIQUE INDEX IF NOT EXISTS ux_matrab_guid (GUID);

-- The components of a classification node and its ancestors are read by
-- the node's prefixes; the goods' own rows by their GUID.
ALTER TABLE skladniki_cen
  ADD INDEX IF NOT EXISTS ix_skladniki_cen_treenode (treenode);
