CREATE OR REPLACE PROCEDURE fk_ksieguj(IN p_tryb VARCHAR(20), IN p_od VARCHAR(10), IN p_do VARCHAR(10), IN p_rok INT,
                                       IN p_numer VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Posts the temporary lines (status 0) of the fiscal year p_rok dated up
  -- to p_do (and from p_od when it is given): they become posted (status 1,
  -- status_flag 0) with the server's time as their posting date.
  --   'WSZYSTKIE' every such line;
  --   'DOKUMENT'  the lines of the evidence number p_numer;
  --   'LISTA'     no change: the evidence numbers that have such lines
  --               (numer_dok, data_dowodu, Zapisy), to choose from.
  -- Needs a logged session whose person has "ZapisyFK|ksiegowanie". One
  -- statement, so a run posts all its lines or none. Answers Zaksiegowane
  -- (lines posted) for the first two.
BEGIN
  DECLARE v_do DATE;
  DECLARE v_od DATE DEFAULT NULL;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('ZapisyFK|ksiegowanie') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do księgowania zapisów.';
  END IF;
  IF IFNULL(p_do, '') NOT REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$'
     OR (IFNULL(p_od, '') <> '' AND p_od NOT REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawna data księgowania.';
  END IF;
  SET v_do = CAST(p_do AS DATE);
  IF IFNULL(p_od, '') <> '' THEN
    SET v_od = CAST(p_od AS DATE);
  END IF;
  IF p_tryb = 'LISTA' THEN
    SELECT numer_dok, MIN(data_dowodu) AS data_dowodu, COUNT(*) AS Zapisy FROM @AUTH@.zapisy
     WHERE status = 0 AND rok = p_rok AND data_dowodu <= v_do AND (v_od IS NULL OR data_dowodu >= v_od)
     GROUP BY numer_dok ORDER BY MIN(data_dowodu), numer_dok;
  ELSEIF p_tryb IN ('WSZYSTKIE', 'DOKUMENT') THEN
    UPDATE @AUTH@.zapisy SET data_ksiegowania = NOW(), status = 1, status_flag = 0
     WHERE status = 0 AND rok = p_rok AND data_dowodu <= v_do AND (v_od IS NULL OR data_dowodu >= v_od)
       AND (p_tryb = 'WSZYSTKIE' OR numer_dok = p_numer);
    SELECT ROW_COUNT() AS Zaksiegowane;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury fk_ksieguj.';
  END IF;
END
