CREATE OR REPLACE TRIGGER oppo_objetosc_ad AFTER DELETE ON oppo FOR EACH ROW
-- A deleted position's volume leaves its document's kept sum.
BEGIN
  DECLARE v_objetosc DECIMAL(30,10) DEFAULT CAST((SELECT Tw.objetosc FROM @AUTH@.TowrNg_objetosc Tw
                                                    WHERE Tw.GUID = OLD.IdnTowr LOCK IN SHARE MODE) AS DECIMAL(30,10));
  IF v_objetosc <> 0 AND OLD.ilosc <> 0 THEN
    UPDATE @AUTH@.opng_objetosc SET objetosc = objetosc - OLD.ilosc * v_objetosc WHERE GUIDNg = OLD.GUIDNg;
  END IF;
END
