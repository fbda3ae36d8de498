CREATE OR REPLACE FUNCTION _opng_guard_closed(p_rodzaj INT, p_datawystaw DATE, p_datasprzed DATE,
                                              p_datawplywu DATE, p_kierunek INT)
  RETURNS DATE
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- The closing date that holds a document of kind p_rodzaj dated so, NULL
  -- when none does: with "Kontrola daty granicznej dok" on, sales by issue
  -- or sale date on or before "DataZabrOperSprzedaz", purchases by receipt
  -- date on or before "DataZabrOperZakupy", the rest by receipt date on or
  -- before "DataZabrOper"; orders and outgoing registry letters (kind 104,
  -- direction 4; with a NULL direction that exemption does not apply)
  -- have none.
  -- Internal: used by the documents' guard and the numbering (not granted).
BEGIN
  DECLARE v_grupa INT DEFAULT NULL;
  DECLARE v_control INT DEFAULT 0;
  DECLARE v_closing DATE DEFAULT NULL;
  DECLARE v_none INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_none = 1;
  SELECT MOD(MOD(grupa, 128) + 128, 128) INTO v_grupa FROM @AUTH@.operdoc WHERE rodzaj = p_rodzaj LIMIT 1;
  -- A built-in kind the kinds' dictionary leaves out (the settlement
  -- documents) is judged by its group in the server's table of kinds.
  IF v_grupa IS NULL THEN
    SELECT MOD(MOD(grupa, 128) + 128, 128) INTO v_grupa FROM @AUTH@._opng_kinds WHERE rodzaj = p_rodzaj LIMIT 1;
  END IF;
  IF v_grupa IS NULL OR v_grupa = 7 OR (p_rodzaj = 104 AND p_kierunek = 4) THEN
    RETURN NULL;
  END IF;
  SELECT IFNULL(ValueB, 0) <> 0 INTO v_control FROM @AUTH@.IReg
   WHERE IdPath = 'Kelt\\SYSTEM\\SORVAN\\OPNGINFOPATH' AND IdKey = 'Kontrola daty granicznej dok'
     AND Rok IN (0, YEAR(IFNULL(p_datawystaw, CURDATE())))
   ORDER BY Rok DESC LIMIT 1;
  IF NOT v_control THEN
    RETURN NULL;
  END IF;
  SELECT ValueD INTO v_closing FROM @AUTH@.IReg
   WHERE IdPath = 'Kelt\\SYSTEM\\SORVAN\\OPNGINFOPATH'
     AND IdKey = CASE v_grupa WHEN 0 THEN 'DataZabrOperSprzedaz' WHEN 1 THEN 'DataZabrOperZakupy'
                 WHEN 4 THEN 'DataZabrOperZakupy' ELSE 'DataZabrOper' END
     AND Rok IN (0, YEAR(IFNULL(p_datawystaw, CURDATE())))
   ORDER BY Rok DESC LIMIT 1;
  IF v_closing IS NOT NULL
     AND (CASE v_grupa WHEN 0 THEN p_datawystaw <= v_closing OR p_datasprzed <= v_closing
                       ELSE p_datawplywu <= v_closing END) THEN
    RETURN v_closing;
  END IF;
  RETURN NULL;
END
