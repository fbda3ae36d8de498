CREATE OR REPLACE TRIGGER towrng_objetosc_au AFTER UPDATE ON TowrNg FOR EACH ROW
-- A card's new volume (or new key) changes the kept volume of every document
-- with positions of it, by their quantity summed per document. The
-- positions are read with shared locks, so one being added meanwhile is
-- either counted here or waits for this change and takes the new volume.
-- The server runs this trigger also for a row an UPDATE IGNORE skipped (a
-- key taken): a card still standing as it was has not changed.
BEGIN
  DECLARE v_stara DECIMAL(30,10) DEFAULT CAST(OLD.objetosc AS DECIMAL(30,10));
  DECLARE v_nowa DECIMAL(30,10) DEFAULT CAST(NEW.objetosc AS DECIMAL(30,10));
  IF NOT (NEW.GUID <=> OLD.GUID AND v_nowa = v_stara)
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.TowrNg T WHERE T.GUID = OLD.GUID AND T.objetosc <=> OLD.objetosc) THEN
    IF NEW.GUID <=> OLD.GUID THEN
      INSERT INTO @AUTH@.opng_objetosc (GUIDNg, objetosc)
        SELECT Po.GUIDNg, SUM(Po.ilosc) * (v_nowa - v_stara) FROM @AUTH@.oppo Po
         WHERE Po.IdnTowr = NEW.GUID GROUP BY Po.GUIDNg LOCK IN SHARE MODE
        ON DUPLICATE KEY UPDATE objetosc = @AUTH@.opng_objetosc.objetosc + VALUES(objetosc);
    ELSE
      IF v_stara <> 0 THEN
        INSERT INTO @AUTH@.opng_objetosc (GUIDNg, objetosc)
          SELECT Po.GUIDNg, -SUM(Po.ilosc) * v_stara FROM @AUTH@.oppo Po
           WHERE Po.IdnTowr = OLD.GUID GROUP BY Po.GUIDNg LOCK IN SHARE MODE
          ON DUPLICATE KEY UPDATE objetosc = @AUTH@.opng_objetosc.objetosc + VALUES(objetosc);
      END IF;
      IF v_nowa <> 0 THEN
        INSERT INTO @AUTH@.opng_objetosc (GUIDNg, objetosc)
          SELECT Po.GUIDNg, SUM(Po.ilosc) * v_nowa FROM @AUTH@.oppo Po
           WHERE Po.IdnTowr = NEW.GUID GROUP BY Po.GUIDNg LOCK IN SHARE MODE
          ON DUPLICATE KEY UPDATE objetosc = @AUTH@.opng_objetosc.objetosc + VALUES(objetosc);
      END IF;
    END IF;
  END IF;
END
