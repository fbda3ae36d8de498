CREATE OR REPLACE PROCEDURE _sys_new_database(
  IN p_action VARCHAR(32),
  IN p_name VARCHAR(64),
  IN p_template VARCHAR(64),
  IN p_table VARCHAR(64))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- A new program database on this server, copied from the template
  -- database, for an administrator of this database only (the account of
  -- the session's person has the administrator flag; what the client says
  -- proves nothing). The template is the one this database names in its
  -- globals ('NEWDB.Template', by default "wzorzec") and must be a program
  -- database (it holds IReg); it is only ever read. Names are of [a-z0-9_]
  -- and always back-quoted.
  --   'DATABASES': the program databases of the server (table_schema).
  --   'TABLES' (template): the template's base tables (TABLE_NAME), by name.
  --   'CREATE' (name, template): the empty database (cp1250), noted as being
  --     filled; refused for a program database or any existing database.
  --   'TABLE.CREATE' / 'TABLE.FILL' (name, template, table): one table of the
  --     template made alike in the new database / filled with the template's
  --     rows (generated columns computed anew); only into a database this
  --     procedure made and has not finished.
  --   'FINISH' (name, template): the new database's marks nr51 and nr_kl
  --     cleared; it takes no more tables.
  -- A failure signals the reason.
BEGIN
  DECLARE v_template VARCHAR(64) DEFAULT _sys_logon_global('NEWDB.Template', 'wzorzec');
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_cols TEXT;
  DECLARE v_err TEXT;

  IF v_person IS NULL OR NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts
                                       WHERE osobaGUID = v_person AND Administrator = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nową bazę danych może utworzyć tylko administrator.';
  END IF;
  IF p_action NOT IN ('DATABASES', 'TABLES', 'CREATE', 'TABLE.CREATE', 'TABLE.FILL', 'FINISH') THEN
    SET v_err = CONCAT('Nieznana akcja procedury _sys_new_database: ', LEFT(IFNULL(p_action, 'NULL'), 32));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_err;
  END IF;

  IF p_action = 'DATABASES' THEN
    SELECT table_schema FROM information_schema.TABLES WHERE table_name = 'IReg' ORDER BY table_schema;
  ELSE
    IF BINARY IFNULL(p_template, '') <> BINARY v_template OR v_template NOT REGEXP '^[a-z0-9_]{1,64}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie istnieje baza wzorcowa';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM information_schema.TABLES WHERE table_schema = v_template AND table_name = 'IReg') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie istnieje baza wzorcowa';
    END IF;
  END IF;

  IF p_action = 'TABLES' THEN
    SELECT TABLE_NAME FROM information_schema.TABLES
     WHERE table_schema = v_template AND table_type = 'BASE TABLE' ORDER BY TABLE_NAME;
  ELSEIF p_action IN ('CREATE', 'TABLE.CREATE', 'TABLE.FILL', 'FINISH') THEN
    IF IFNULL(p_name, '') NOT REGEXP '^[a-z0-9_]{1,64}$' OR p_name REGEXP '_auth$'
       OR p_name IN ('mysql', 'sys', 'information_schema', 'performance_schema') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nazwa bazy jest niewłaściwa';
    END IF;
    IF p_action = 'CREATE' THEN
      IF EXISTS (SELECT 1 FROM information_schema.SCHEMATA WHERE schema_name = p_name) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Baza o podanej nazwie już istnieje';
      END IF;
      SET @tarnik_newdb = CONCAT('CREATE DATABASE `', p_name, '` CHARACTER SET cp1250 COLLATE cp1250_polish_ci');
      PREPARE st FROM @tarnik_newdb; EXECUTE st; DEALLOCATE PREPARE st;
      REPLACE INTO @AUTH@._sys_new_databases (name, template, osobaGUID, state, created_at)
        VALUES (p_name, v_template, v_person, 'COPYING', _sys_now());
    ELSE
      IF NOT EXISTS (SELECT 1 FROM @AUTH@._sys_new_databases WHERE name = p_name AND state = 'COPYING') THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ta baza nie jest właśnie tworzona ze wzorca.';
      END IF;
    END IF;
    IF p_action IN ('TABLE.CREATE', 'TABLE.FILL') THEN
      IF NOT EXISTS (SELECT 1 FROM information_schema.TABLES
                      WHERE table_schema = v_template AND table_name = p_table AND table_type = 'BASE TABLE') THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Baza wzorcowa nie ma takiej tabeli.';
      END IF;
    END IF;
    IF p_action = 'TABLE.CREATE' THEN
      SET @tarnik_newdb = CONCAT('CREATE TABLE `', p_name, '`.`', REPLACE(p_table, '`', '``'), '` LIKE `',
                                 v_template, '`.`', REPLACE(p_table, '`', '``'), '`');
      PREPARE st FROM @tarnik_newdb; EXECUTE st; DEALLOCATE PREPARE st;
    ELSEIF p_action = 'TABLE.FILL' THEN
      SELECT GROUP_CONCAT(CONCAT('`', REPLACE(COLUMN_NAME, '`', '``'), '`') ORDER BY ORDINAL_POSITION SEPARATOR ', ')
        INTO v_cols FROM information_schema.COLUMNS
       WHERE table_schema = v_template AND table_name = p_table AND EXTRA NOT LIKE '%GENERATED%';
      SET @tarnik_newdb = CONCAT('INSERT INTO `', p_name, '`.`', REPLACE(p_table, '`', '``'), '` (', v_cols,
                                 ') SELECT ', v_cols, ' FROM `', v_template, '`.`', REPLACE(p_table, '`', '``'), '`');
      PREPARE st FROM @tarnik_newdb; EXECUTE st; DEALLOCATE PREPARE st;
    ELSEIF p_action = 'FINISH' THEN
      IF EXISTS (SELECT 1 FROM information_schema.COLUMNS
                  WHERE table_schema = p_name AND table_name = 'wersja' AND COLUMN_NAME = 'nr_kl') THEN
        SET @tarnik_newdb = CONCAT('UPDATE `', p_name, '`.wersja SET nr51 = 0, nr_kl = 0');
        PREPARE st FROM @tarnik_newdb; EXECUTE st; DEALLOCATE PREPARE st;
      END IF;
      UPDATE @AUTH@._sys_new_databases SET state = 'DONE', finished_at = _sys_now() WHERE name = p_name;
    END IF;
  END IF;
  SET @tarnik_newdb = NULL;
END
