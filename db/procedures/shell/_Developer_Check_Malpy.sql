CREATE OR REPLACE PROCEDURE _Developer_Check_Malpy(
  IN p_action VARCHAR(32),
  IN p_par2 TEXT,
  IN p_par3 TEXT,
  IN p_par4 TEXT,
  IN p_par5 TEXT)
  READS SQL DATA SQL SECURITY INVOKER
  -- The diagnostic of the session's variables ("@" variables) that the
  -- program's statements lean on.
  --   'Test 1': one row per value: Zmienna, Klient (what the session
  --     holds), Serwer (what the server finds for this connection: the
  --     logged person of the session, its group and login; the connection's
  --     own values otherwise) and Zgodne (for the person's GUID: 1 when
  --     the session's copy is the server's; NULL for the other rows).
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_err TEXT;
  IF p_action <> 'Test 1' THEN
    SET v_err = CONCAT('Nieznana akcja procedury _Developer_Check_Malpy: ', LEFT(IFNULL(p_action, 'NULL'), 32));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_err;
  END IF;
  SELECT t.Zmienna, t.Klient, t.Serwer,
         IF(t.n > 2, NULL, IFNULL(t.Klient, '') = IFNULL(t.Serwer, '')) AS Zgodne
    FROM (
      SELECT 1 AS n, '@CurrOsobaGUID' AS Zmienna, CAST(@CurrOsobaGUID AS CHAR(200)) AS Klient,
             CAST(IFNULL(v_person, '') AS CHAR(200)) AS Serwer
      UNION ALL SELECT 2, '@session.CurrOsobaGUID', CAST(@`session.CurrOsobaGUID` AS CHAR(200)),
             CAST(IFNULL(v_person, '') AS CHAR(200))
      UNION ALL SELECT 3, '@CurrugrpGUID', CAST(@CurrugrpGUID AS CHAR(200)), NULL
      UNION ALL SELECT 4, '@CurrLogin', CAST(@CurrLogin AS CHAR(200)), NULL
      UNION ALL SELECT 5, '@session.erp.Get_Init_doc_date', CAST(@`session.erp.Get_Init_doc_date` AS CHAR(200)), NULL
      UNION ALL SELECT 6, 'CONNECTION_ID()', NULL, CAST(CONNECTION_ID() AS CHAR(200))
      UNION ALL SELECT 7, 'DATABASE()', NULL, CAST(DATABASE() AS CHAR(200))
      UNION ALL SELECT 8, 'CURRENT_USER()', NULL, CAST(CURRENT_USER() AS CHAR(200))
      UNION ALL SELECT 9, '@@character_set_connection', NULL, CAST(@@character_set_connection AS CHAR(200))
      UNION ALL SELECT 10, '@@sql_mode', NULL, CAST(@@sql_mode AS CHAR(200))
      UNION ALL SELECT 11, '@@autocommit', NULL, CAST(@@autocommit AS CHAR(200))
      UNION ALL SELECT 12, 'NOW()', NULL, CAST(_sys_now() AS CHAR(200))
    ) t ORDER BY t.n;
END
