CREATE OR REPLACE FUNCTION _sys_right_level(p_miejsce VARCHAR(50))
  RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- The level of the caller's session person on a right key, as the program
  -- computes it: 5 for an administrator account; the person's own level
  -- before the highest level of his groups (keys of the dictionary only);
  -- else the dictionary's default of the key, 0 without one. 0 without a
  -- logged session.
BEGIN
  DECLARE v_osoba VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_level INT DEFAULT NULL;
  IF v_osoba IS NULL THEN
    RETURN 0;
  END IF;
  IF EXISTS (SELECT 1 FROM _user_accounts WHERE osobaGUID = v_osoba AND Administrator = 1) THEN
    RETURN 5;
  END IF;
  SELECT u.poziom INTO v_level
    FROM grupy_osob g
    JOIN uprawnienia u ON u.osobaGUID = g.grupaGUID
    JOIN uprawnienia_dict d ON d.miejsce = u.miejsce
   WHERE g.osobaGUID = v_osoba AND u.miejsce = p_miejsce
   ORDER BY g.osobaGUID = g.grupaGUID DESC, u.poziom DESC
   LIMIT 1;
  IF v_level IS NULL THEN
    SELECT poziom_domyslny INTO v_level FROM uprawnienia_dict WHERE miejsce = p_miejsce LIMIT 1;
  END IF;
  RETURN IFNULL(v_level, 0);
END
