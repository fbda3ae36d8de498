-- The tranches of a customer's deliveries of one day (0 the basic order, 1-3
-- the later deliveries): for each tranche whether it is used, the warehouse
-- it ships from and the sales agent who takes it. In the logon schema: only
-- the tranches routine (zelto_transze_tool) writes it, after its checks.
CREATE TABLE IF NOT EXISTS @AUTH@.kontrah_transze (
  KontrGUID VARCHAR(38) NOT NULL,
  Id_Transzy INT NOT NULL,
  Active INT NOT NULL DEFAULT 0,
  MagazynWys INT NOT NULL DEFAULT 0,
  AkwizytorGUID VARCHAR(38) NOT NULL DEFAULT '',
  ZmienilGUID VARCHAR(38) NOT NULL DEFAULT '',
  Zmieniono DATETIME NULL DEFAULT NULL,
  PRIMARY KEY (KontrGUID, Id_Transzy)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
