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
  -- A posting that does not balance is not posted: the run is refused with
  -- its number, nothing posted. The year's row is locked for the run, so a
  -- period being closed at another station is waited for.
  -- Needs a logged session whose person has "ZapisyFK|ksiegowanie". One
  -- unit (its own transaction, or behind a savepoint inside the caller's),
  -- so a run posts all its lines or none. Answers Zaksiegowane (lines
  -- posted) for the first two.
BEGIN
  DECLARE v_do DATE;
  DECLARE v_od DATE DEFAULT NULL;
  DECLARE v_bad VARCHAR(38) DEFAULT NULL;
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_ksieguj_sp;
    END IF;
    RESIGNAL;
  END;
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
    IF v_own THEN
      START TRANSACTION;
    ELSE
      SAVEPOINT fk_ksieguj_sp;
    END IF;
    SET v_started = 1;
    SELECT COUNT(*) INTO v_count FROM @AUTH@.lata_obrachunkowe WHERE idn = p_rok LOCK IN SHARE MODE;
    SELECT MIN(CONCAT(z.numer_dok, ' (', z.idnoper, ')')) INTO v_bad
      FROM (SELECT DISTINCT numer_dok, idnoper FROM @AUTH@.zapisy
             WHERE status = 0 AND rok = p_rok AND data_dowodu <= v_do AND (v_od IS NULL OR data_dowodu >= v_od)
               AND (p_tryb = 'WSZYSTKIE' OR numer_dok = p_numer)) z
     WHERE ABS(_fk_dekret_roznica(z.idnoper)) >= 0.001;
    IF v_bad IS NOT NULL THEN
      BEGIN
        DECLARE v_text VARCHAR(300) DEFAULT LEFT(CONCAT('Dekret ', v_bad, ' nie bilansuje się: nie zaksięgowano żadnego zapisu.'), 300);
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
      END;
    END IF;
    CALL _fk_zapisy_road(1);
    UPDATE @AUTH@.zapisy SET data_ksiegowania = _sys_now(), status = 1, status_flag = 0
     WHERE status = 0 AND rok = p_rok AND data_dowodu <= v_do AND (v_od IS NULL OR data_dowodu >= v_od)
       AND (p_tryb = 'WSZYSTKIE' OR numer_dok = p_numer);
    SET v_count = ROW_COUNT();
    CALL _fk_zapisy_road(0);
    IF v_own THEN
      COMMIT;
    ELSE
      RELEASE SAVEPOINT fk_ksieguj_sp;
    END IF;
    SELECT v_count AS Zaksiegowane;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury fk_ksieguj.';
  END IF;
END
