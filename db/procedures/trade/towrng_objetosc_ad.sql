CREATE OR REPLACE TRIGGER towrng_objetosc_ad AFTER DELETE ON TowrNg FOR EACH ROW
-- A deleted card's positions no longer count in their documents' volume.
BEGIN
  DECLARE v_stara DECIMAL(30,10) DEFAULT CAST(OLD.objetosc AS DECIMAL(30,10));
  IF v_stara <> 0 THEN
    INSERT INTO @AUTH@.opng_objetosc (GUIDNg, objetosc)
      SELECT Po.GUIDNg, -SUM(Po.ilosc) * v_stara FROM @AUTH@.oppo Po
       WHERE Po.IdnTowr = OLD.GUID GROUP BY Po.GUIDNg LOCK IN SHARE MODE
      ON DUPLICATE KEY UPDATE objetosc = @AUTH@.opng_objetosc.objetosc + VALUES(objetosc);
  END IF;
END
