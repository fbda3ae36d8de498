CREATE OR REPLACE FUNCTION _sys_logon_level(p_osoba VARCHAR(38), p_miejsce VARCHAR(50))
  RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- The level of a person on a right key, as the program computes it: 5 for
  -- an administrator account; the person's own level before the highest
  -- level of his groups (keys of the dictionary only); else the dictionary's
  -- default of the key, 0 without one.
  -- Internal: used by the rights procedures only (not granted).
BEGIN
  DECLARE v_level INT DEFAULT NULL;
  IF p_osoba IS NULL THEN
    RETURN 0;
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = p_osoba AND Administrator = 1) THEN
    RETURN 5;
  END IF;
  SELECT u.poziom INTO v_level
    FROM @AUTH@.grupy_osob g
    JOIN @AUTH@.uprawnienia u ON u.osobaGUID = g.grupaGUID
    JOIN @AUTH@.uprawnienia_dict d ON d.miejsce = u.miejsce
   WHERE g.osobaGUID = p_osoba AND u.miejsce = p_miejsce
   ORDER BY g.osobaGUID = g.grupaGUID DESC, u.poziom DESC
   LIMIT 1;
  IF v_level IS NULL THEN
    SELECT poziom_domyslny INTO v_level FROM @AUTH@.uprawnienia_dict WHERE miejsce = p_miejsce LIMIT 1;
  END IF;
  RETURN IFNULL(v_level, 0);
END
