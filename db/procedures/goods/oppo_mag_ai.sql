CREATE OR REPLACE TRIGGER oppo_mag_ai AFTER INSERT ON oppo FOR EACH ROW
-- The movement rows of a new position: a receipt row for the warehouse it
-- brings goods into, an issue row for the one it takes them out of.
BEGIN
  IF NEW.domagazynu > 0 THEN
    INSERT INTO @AUTH@.oppo_mag (guid, idntowr, magazyn, ilosc, przychod, tymczasowa)
      VALUES (NEW.GUID, NEW.IdnTowr, NEW.domagazynu, ABS(NEW.ilosc), 1, NEW.tymczasowa);
  END IF;
  IF NEW.zmagazynu > 0 THEN
    INSERT INTO @AUTH@.oppo_mag (guid, idntowr, magazyn, ilosc, przychod, tymczasowa)
      VALUES (NEW.GUID, NEW.IdnTowr, NEW.zmagazynu, -ABS(NEW.ilosc), 0, NEW.tymczasowa);
  END IF;
END
