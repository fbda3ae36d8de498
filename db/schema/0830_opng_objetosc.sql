-- The volume of each document's positions (quantity by the goods card's
-- volume, summed), kept by the triggers of oppo and TowrNg so that the
-- operations register joins one narrow row per document instead of summing
-- its positions for every listed document. The products are exact decimals
-- (the card's volume taken to 10 places), so a sum kept by adding and
-- taking away each change equals the sum made anew in any order. A document
-- whose positions have no volume has no row (or a row of 0). The rows live
-- in the logon schema, where the program's role holds nothing: only the
-- triggers write them.
SET @tarnik_objetosc_nowa := NOT EXISTS (SELECT 1 FROM information_schema.TABLES
                                          WHERE TABLE_SCHEMA = CONCAT(DATABASE(), '_auth')
                                            AND TABLE_NAME = 'opng_objetosc');
CREATE TABLE IF NOT EXISTS @AUTH@.opng_objetosc (
  GUIDNg VARCHAR(38) NOT NULL,
  objetosc DECIMAL(65,14) NOT NULL DEFAULT 0,
  PRIMARY KEY (GUIDNg)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
-- A database loaded before gets the sums of the positions it holds, once.
INSERT INTO @AUTH@.opng_objetosc (GUIDNg, objetosc)
  SELECT Po.GUIDNg, SUM(Po.ilosc * CAST(Tw.objetosc AS DECIMAL(30,10)))
    FROM oppo Po JOIN TowrNg Tw ON Tw.GUID = Po.IdnTowr
   WHERE @tarnik_objetosc_nowa AND Tw.objetosc <> 0
   GROUP BY Po.GUIDNg;
SET @tarnik_objetosc_nowa := NULL;
