CREATE OR REPLACE PROCEDURE _sys_statements_grants()
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Makes the role "<database>_stmt" of the accounts through which the
  -- program runs the users' own statements, and limits it to reading what a
  -- report of the firm's business may read, and to its own temporary
  -- tables: a user's statement runs as written, so its account can change
  -- nothing. Each logged session gets an account of its own with this role
  -- (_sys_statements_password), which ends with the session.
  -- Not read at all: the program's internal tables (names beginning with an
  -- underscore: sessions, accounts, verifiers, globals), the activity log
  -- and the deletion log, error reports, user profiles and workstations,
  -- persons' accounts for outside services (their enciphered passwords) and
  -- persons' information texts, the persons' confidential data (view
  -- osoby_poufne). Of the persons only the columns that are no
  -- personal data beyond name, position and business contact: not the
  -- PESEL, identity documents, birth and parents' data, the residence
  -- address, the hourly rate, the confidential notes nor the older logon's
  -- password digest. The one account "<database>_stmt"@'%' of older loads,
  -- whose password never changed, goes, and so does its kept password.
  -- The loader runs it after every load, so that new tables are granted.
BEGIN
  DECLARE v_db TEXT DEFAULT CONCAT('`', REPLACE(DATABASE(), '`', '``'), '`');
  DECLARE v_account TEXT DEFAULT CONCAT('`', REPLACE(CONCAT(DATABASE(), '_stmt'), '`', '``'), '`');
  DECLARE v_name VARCHAR(64);
  DECLARE v_columns TEXT;
  DECLARE v_done INT DEFAULT 0;
  DECLARE c CURSOR FOR
    SELECT TABLE_NAME FROM information_schema.TABLES
    WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME NOT LIKE '\_%'
      AND TABLE_NAME NOT IN ('log', 'logpo', 'sys_error_reports', 'sys_deleted_rows', 'sys_deleted_rows_tables',
                             'profile', 'workstations', 'station_printers', 'user_account', 'osoby_info',
                             'log_odczyt', 'osoby_poufne');
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

  SET @tarnik_grant = CONCAT('DROP USER IF EXISTS ', QUOTE(CONCAT(DATABASE(), '_stmt')), '@''%''');
  PREPARE st FROM @tarnik_grant; EXECUTE st; DEALLOCATE PREPARE st;
  DELETE FROM @AUTH@._db_globals WHERE `Key` = 'STATEMENTS.Password';
  SET @tarnik_grant = CONCAT('CREATE ROLE IF NOT EXISTS ', v_account);
  PREPARE st FROM @tarnik_grant; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_grant = CONCAT('REVOKE ALL PRIVILEGES, GRANT OPTION FROM ', v_account);
  PREPARE st FROM @tarnik_grant; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_grant = CONCAT('GRANT CREATE TEMPORARY TABLES ON ', v_db, '.* TO ', v_account);
  PREPARE st FROM @tarnik_grant; EXECUTE st; DEALLOCATE PREPARE st;

  OPEN c;
  grants: LOOP
    FETCH c INTO v_name;
    IF v_done THEN
      LEAVE grants;
    END IF;
    SET v_columns = NULL;
    IF v_name = 'osoby' THEN
      SELECT GROUP_CONCAT('`', REPLACE(COLUMN_NAME, '`', '``'), '`' ORDER BY ORDINAL_POSITION) INTO v_columns
        FROM information_schema.COLUMNS
       WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = v_name AND COLUMN_NAME NOT LIKE 'AZAM\_%'
         AND COLUMN_NAME NOT IN ('NrPesel', 'uwagi_poufne', 'NrSeriaDowoduOsobistego', 'PrzezKogoWydanyDowodOsob',
                                 'DataDowoduOsob', 'NrPaszportu', 'RodzajDok2', 'NrDok2', 'NrNIP2', 'zagr_rodzaj_ident',
                                 'ImieOjca', 'ImieMatki', 'NazwiskoPanienskie', 'DataUrodzenia', 'MiejsceUrodzenia',
                                 'stawka_h', 'datas', 'err_logon_count');
    END IF;
    SET @tarnik_grant = CONCAT('GRANT SELECT', IF(v_columns IS NULL, '', CONCAT(' (', v_columns, ')')), ' ON ', v_db, '.`',
                               REPLACE(v_name, '`', '``'), '` TO ', v_account);
    PREPARE st FROM @tarnik_grant; EXECUTE st; DEALLOCATE PREPARE st;
  END LOOP;
  CLOSE c;
  SET @tarnik_grant = NULL;
END
