-- The production plan's positions: goods to make for a plan (IdnNG) with
-- their quantity, recipe, department and due date; a position taken into a
-- production order names it (GuidZleceniaPo). wyroznik_zlecenia groups the
-- positions into separate production orders.
CREATE TABLE IF NOT EXISTS planprodpo (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  IdnNG VARCHAR(38) NOT NULL DEFAULT '',
  IdnTowr VARCHAR(38) NOT NULL DEFAULT '',
  towrsymb VARCHAR(50) NOT NULL DEFAULT '',
  TowrNazwa VARCHAR(150) NOT NULL DEFAULT '',
  Ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  Jednostka INT NOT NULL DEFAULT 0,
  RecepturaGUID VARCHAR(38) NOT NULL DEFAULT '',
  Wydzial INT NOT NULL DEFAULT 0,
  komentarz VARCHAR(250) NOT NULL DEFAULT '',
  uwagi VARCHAR(250) NOT NULL DEFAULT '',
  ZamowienieGUID VARCHAR(38) NOT NULL DEFAULT '',
  TerminRealizacji DATETIME NULL DEFAULT NULL,
  wyroznik_zlecenia VARCHAR(50) NOT NULL DEFAULT '',
  GuidZleceniaPo VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  UNIQUE KEY ux_planprodpo_guid (GUID),
  KEY ix_planprodpo_plan (IdnNG, GuidZleceniaPo)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- A recipe's description, shown with the production order's preview.
ALTER TABLE rcng ADD COLUMN IF NOT EXISTS `opis` VARCHAR(250) NOT NULL DEFAULT '';
