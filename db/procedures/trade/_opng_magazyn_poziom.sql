CREATE OR REPLACE FUNCTION _opng_magazyn_poziom(p_warehouse INT, p_issue INT)
  RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- The session person's level on issuing from (p_issue <> 0) or receiving
  -- into the warehouse, as the warehouses' list of the stations works it
  -- out: the key "magazyny|<n>|rozchod" ("...|przychod") when the person's
  -- rights hold it, else the general "magazyny|rozchod" ("magazyny|przychod");
  -- <n> is the warehouse's number, or its group's with the setting
  -- "uprawnienia_magazynow_wg_grup". 0 for no such warehouse and without a
  -- logged session; 5 for an administrator.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_by_groups INT DEFAULT 0;
  DECLARE v_n INT DEFAULT NULL;
  DECLARE v_key VARCHAR(50);
  IF v_person IS NULL OR p_warehouse IS NULL THEN
    RETURN 0;
  END IF;
  SELECT IFNULL(MAX(ValueB), 0) INTO v_by_groups FROM @AUTH@.IReg
   WHERE IdPath = 'Kelt\\SYSTEM\\SORVAN' AND IdKey = 'uprawnienia_magazynow_wg_grup' AND Rok = 0;
  SELECT IF(v_by_groups <> 0, grupa, IdnMagazynu) INTO v_n FROM @AUTH@.Magazyny WHERE IdnMagazynu = p_warehouse;
  IF v_n IS NULL THEN
    RETURN 0;
  END IF;
  SET v_key = CONCAT('magazyny|', v_n, IF(p_issue <> 0, '|rozchod', '|przychod'));
  IF EXISTS (SELECT 1 FROM @AUTH@.grupy_osob g
               JOIN @AUTH@.uprawnienia u ON u.osobaGUID = g.grupaGUID
               JOIN @AUTH@.uprawnienia_dict d ON d.miejsce = u.miejsce
              WHERE g.osobaGUID = v_person AND u.miejsce = v_key) THEN
    RETURN _sys_logon_level(v_person, v_key);
  END IF;
  RETURN _sys_logon_level(v_person, IF(p_issue <> 0, 'magazyny|rozchod', 'magazyny|przychod'));
END
