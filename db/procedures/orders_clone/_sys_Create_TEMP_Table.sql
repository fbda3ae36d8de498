CREATE OR REPLACE PROCEDURE _sys_Create_TEMP_Table(IN p1 VARCHAR(255), IN p_name VARCHAR(255), IN p_columns TEXT,
                                                   IN p_temporary VARCHAR(20), IN p5 VARCHAR(20), IN p6 VARCHAR(255),
                                                   IN p7 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- This session's temporary table p_name (made anew) with the columns of
  -- the comma list p_columns, each a text (empty, never NULL, by default):
  -- the table a delimited file is imported into. p_temporary must be
  -- 'True': the routine makes no other table. The name and every column
  -- are identifiers of letters, digits and '_' (1 to 64), the columns
  -- distinct (256 at most), and the name no table of the program's
  -- database, so the table never stands in for one; each is quoted.
BEGIN
  DECLARE v_rest TEXT;
  DECLARE v_col VARCHAR(300);
  DECLARE v_sql TEXT DEFAULT '';
  DECLARE v_n INT DEFAULT 0;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF UPPER(IFNULL(p_temporary, '')) <> 'TRUE' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tworzy się wyłącznie tabele tymczasowe.';
  END IF;
  IF IFNULL(p_name, '') NOT REGEXP BINARY '^[A-Za-z0-9_]{1,64}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawna nazwa tabeli tymczasowej.';
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_name
                                                      AND TABLE_TYPE IN ('BASE TABLE', 'VIEW', 'SYSTEM VIEW')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nazwa tabeli tymczasowej jest nazwą tabeli bazy danych.';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _sys_tt_cols;
  CREATE TEMPORARY TABLE _sys_tt_cols (name VARCHAR(64) NOT NULL PRIMARY KEY) ENGINE=MEMORY;
  SET v_rest = IFNULL(p_columns, '');
  cols: LOOP
    SET v_col = SUBSTRING_INDEX(v_rest, ',', 1);
    IF v_col NOT REGEXP BINARY '^[A-Za-z0-9_]{1,64}$' THEN
      DROP TEMPORARY TABLE IF EXISTS _sys_tt_cols;
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawna nazwa kolumny tabeli tymczasowej.';
    END IF;
    IF EXISTS (SELECT 1 FROM _sys_tt_cols WHERE name = v_col) THEN
      DROP TEMPORARY TABLE IF EXISTS _sys_tt_cols;
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nazwy kolumn tabeli tymczasowej powtarzają się.';
    END IF;
    INSERT INTO _sys_tt_cols (name) VALUES (v_col);
    SET v_n = v_n + 1;
    IF v_n > 256 THEN
      DROP TEMPORARY TABLE IF EXISTS _sys_tt_cols;
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Za dużo kolumn tabeli tymczasowej.';
    END IF;
    SET v_sql = CONCAT(v_sql, IF(v_sql = '', '', ', '), '`', v_col, '` TEXT NOT NULL DEFAULT ''''');
    IF LOCATE(',', v_rest) = 0 THEN
      LEAVE cols;
    END IF;
    SET v_rest = SUBSTRING(v_rest, LOCATE(',', v_rest) + 1);
  END LOOP;
  DROP TEMPORARY TABLE IF EXISTS _sys_tt_cols;
  SET @sys_tt_sql = CONCAT('DROP TEMPORARY TABLE IF EXISTS `', p_name, '`');
  PREPARE sys_tt_st FROM @sys_tt_sql;
  EXECUTE sys_tt_st;
  DEALLOCATE PREPARE sys_tt_st;
  SET @sys_tt_sql = CONCAT('CREATE TEMPORARY TABLE `', p_name, '` (', v_sql,
                           ') ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci');
  PREPARE sys_tt_st FROM @sys_tt_sql;
  EXECUTE sys_tt_st;
  DEALLOCATE PREPARE sys_tt_st;
  SET @sys_tt_sql = NULL;
END
