-- The start of every station reads the user groups (persons of kind 0) and
-- the groups that head persons' groups; without these indexes both read
-- every person (at 200 000 persons about 0.3 s of each start): by kind and
-- deletion mark the groups are a short range, by group the persons that
-- belong to one are too.
ALTER TABLE osoby
  ADD INDEX IF NOT EXISTS osoby_rodzaj_deleted (`rodzaj`, `deleted`),
  ADD INDEX IF NOT EXISTS osoby_ugrpguid (`ugrpGUID`);
