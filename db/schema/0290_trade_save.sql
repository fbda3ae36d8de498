-- What the classic save of a sales, purchase or warehouse document needs of
-- the headers.
--
-- The duplicate checks of the save compare numbers without their blanks
-- ("FV 1/2026" and "FV1/2026" are one number). The normalised numbers are
-- stored columns with indexes, so a check reads the few headers of that
-- number instead of every header of the kind.
--
-- The firm's own financial numbers are unique on the server: among the
-- undeleted headers of one kind and year (of the issue date) a number
-- without its blanks occurs once. Purchases (kind groups 1 and 4: the
-- number is the supplier's) and warehouse documents (group 2: numbered in
-- nrdokmag) are left out, as are an empty number and "LOCKED" (a new
-- document not saved yet). Two stations typing one number, or an
-- automatic number meeting a typed one, cannot both commit: the second
-- save is refused by the server and rolled back whole. The kinds listed
-- are the built-in kinds of groups 1, 2 and 4 (a test compares them with
-- the program's table of kinds).
ALTER TABLE opng
  ADD COLUMN IF NOT EXISTS `nrdokfin_norm` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `nrwewn_norm` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `nrdokfin_uq` VARCHAR(80) NULL DEFAULT NULL;

-- Rows kept before these columns: their normalised numbers. The unique key
-- of older rows is left empty; the triggers (opng_numbers_bi, _bu) give it
-- to every row written from now on.
UPDATE opng SET nrdokfin_norm = REPLACE(nrdokfin, ' ', ''), nrwewn_norm = REPLACE(nrwewn, ' ', '')
 WHERE nrdokfin_norm <> REPLACE(nrdokfin, ' ', '') OR nrwewn_norm <> REPLACE(nrwewn, ' ', '');

CREATE INDEX IF NOT EXISTS ix_opng_nrdokfin_norm ON opng (nrdokfin_norm, rodzaj);
CREATE INDEX IF NOT EXISTS ix_opng_nrwewn_norm ON opng (nrwewn_norm, rodzaj);
CREATE INDEX IF NOT EXISTS ix_opng_nrdokmag ON opng (nrdokmag, rodzaj);
CREATE INDEX IF NOT EXISTS ix_opng_lp_ks_podawcza ON opng (lp_ks_podawcza_str);
CREATE UNIQUE INDEX IF NOT EXISTS ux_opng_nrdokfin ON opng (nrdokfin_uq);

-- Text number series of the server's automatic numbering (auto_num_tools
-- 'INC_NUM_TEXT'): per series name, kind, key text and year a row for every
-- number given (0580 makes Nr part of the key). Drawn only by auto_num_tools
-- inside the caller's transaction; the program's role only reads it.
CREATE TABLE IF NOT EXISTS auto_num (
  Nazwa VARCHAR(30) NOT NULL,
  Rodzaj INT NOT NULL,
  Klucz VARCHAR(50) NOT NULL DEFAULT '',
  Rok INT NOT NULL,
  Nr INT NOT NULL DEFAULT 0,
  PRIMARY KEY (Nazwa, Rodzaj, Klucz, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- A stock-taking position's quantities: as the books hold them (iloscbylo)
-- and as counted (iloscjest); ilosc is their difference.
ALTER TABLE oppo
  ADD COLUMN IF NOT EXISTS `iloscbylo` DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `iloscjest` DECIMAL(19,4) NOT NULL DEFAULT 0;
