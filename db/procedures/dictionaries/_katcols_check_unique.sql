CREATE OR REPLACE PROCEDURE _katcols_check_unique(
  IN p_typ INT, IN p_colnr INT, IN p_valuex VARCHAR(50), IN p_nieaktywna INT, IN p_rok INT,
  IN p_self_klucz INT, IN p_self_rok INT)
  -- A category column whose name row asks for unique texts (uniqueValue = 1)
  -- holds a text at most once among its rows of the same activity in the
  -- list a user sees: year 0 (valid in every year) and one fiscal year. So a
  -- row of year p_rok meets the rows of year 0 and of its own year, and a
  -- row of year 0 meets the rows of every year; the same text may stand in
  -- 2024 and in 2025 (the copy of a year). Texts compare as the column's
  -- collation does. The name rows of every category column are locked
  -- first, all of them and in the order of their index, so two sessions
  -- adding the same text one after the other see each other's row (the
  -- count is a locking read of what is committed), and two transactions
  -- writing texts of several columns wait for each other whole instead of
  -- each holding one column the other needs (a deadlock, which ends the
  -- transaction without the uniqueness message). The row itself
  -- (p_self_klucz, p_self_rok) is not counted.
BEGIN
  DECLARE v_unique INT DEFAULT 0;
  DECLARE v_msg VARCHAR(255);
  SELECT MAX(IF(Typ = p_typ AND ColNr = p_colnr - 1, uniqueValue, NULL)) INTO v_unique
    FROM @AUTH@.slowniki_pierwotne_def WHERE IsCatCol = 1 FOR UPDATE;
  IF v_unique = 1 AND EXISTS (
       SELECT 1 FROM @AUTH@.katcols
        WHERE typ = p_typ AND colnr = p_colnr AND valuex = p_valuex AND nieaktywna = p_nieaktywna
          AND (p_rok = 0 OR rok IN (0, p_rok))
          AND NOT (klucz = p_self_klucz AND rok = p_self_rok)
        LOCK IN SHARE MODE) THEN
    SET v_msg = CONCAT('Wartość <', p_valuex, '> już znajduje się w zestawie. Proszę poprawić tę wartość!');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
END
