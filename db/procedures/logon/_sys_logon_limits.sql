CREATE OR REPLACE PROCEDURE _sys_logon_limits()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Limits the connections of every workstation account (an account
  -- holding the gate role "<database>_gate") to 'LOGON.Gate.Max.Connections'
  -- (10), and never to more than a quarter of the server's max_connections,
  -- so that one station flooding the server with connections leaves room
  -- for everybody's logon and sessions. An account given the gate role by
  -- hand gets its limit at the next sweep (every logon and every minute).
  -- Not limited: the accounts that administer the role (its maker holds it
  -- with the admin option) and accounts with any privilege on the whole
  -- server, which are no workstation's.
  -- The session's own accounts get theirs when they are made
  -- (_sys_logon_account, _sys_statements_password).
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_limit INT DEFAULT LEAST(_sys_logon_int('LOGON.Gate.Max.Connections', 10),
                                    GREATEST(2, @@GLOBAL.max_connections DIV 4));
  DECLARE v_list MEDIUMTEXT DEFAULT NULL;
  DECLARE v_item TEXT;
  SELECT GROUP_CONCAT(CONCAT(QUOTE(g.User), '@', QUOTE(g.Host)) SEPARATOR '\n') INTO v_list
    FROM mysql.roles_mapping r
    JOIN mysql.global_priv g ON g.User = r.User AND g.Host = r.Host
   WHERE r.Role = CONCAT(DATABASE(), '_gate') AND r.User <> '' AND r.Admin_option <> 'Y'
     AND IFNULL(JSON_VALUE(g.Priv, '$.access'), 0) = 0
     AND IFNULL(JSON_VALUE(g.Priv, '$.max_user_connections'), 0) NOT BETWEEN 1 AND v_limit;
  WHILE v_list IS NOT NULL AND v_list <> '' DO
    SET v_item = SUBSTRING_INDEX(v_list, '\n', 1);
    SET v_list = IF(LOCATE('\n', v_list) = 0, '', SUBSTRING(v_list, LOCATE('\n', v_list) + 1));
    BEGIN
      -- An account dropped meanwhile has no limit to take.
      DECLARE CONTINUE HANDLER FOR 1396 BEGIN END;
      SET @tarnik_limit = CONCAT('ALTER USER ', v_item, ' WITH MAX_USER_CONNECTIONS ', v_limit);
      PREPARE st FROM @tarnik_limit; EXECUTE st; DEALLOCATE PREPARE st;
    END;
  END WHILE;
  SET @tarnik_limit = NULL;
  -- The role's admin-option holders own the database (_sys_owner_accounts).
  INSERT IGNORE INTO @AUTH@._sys_owner_accounts (User)
  SELECT DISTINCT User FROM mysql.roles_mapping
   WHERE Role = CONCAT(DATABASE(), '_program') AND Admin_option = 'Y' AND User <> '';
END
