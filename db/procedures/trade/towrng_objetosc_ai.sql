CREATE OR REPLACE TRIGGER towrng_objetosc_ai AFTER INSERT ON TowrNg FOR EACH ROW
-- A card made after positions naming it (an import's order) adds their
-- volume to their documents' kept sums.
BEGIN
  DECLARE v_nowa DECIMAL(30,10) DEFAULT CAST(NEW.objetosc AS DECIMAL(30,10));
  IF v_nowa <> 0 THEN
    INSERT INTO @AUTH@.opng_objetosc (GUIDNg, objetosc)
      SELECT Po.GUIDNg, SUM(Po.ilosc) * v_nowa FROM @AUTH@.oppo Po
       WHERE Po.IdnTowr = NEW.GUID GROUP BY Po.GUIDNg LOCK IN SHARE MODE
      ON DUPLICATE KEY UPDATE objetosc = @AUTH@.opng_objetosc.objetosc + VALUES(objetosc);
  END IF;
END
