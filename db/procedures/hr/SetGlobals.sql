CREATE OR REPLACE PROCEDURE SetGlobals()
  READS SQL DATA SQL SECURITY DEFINER
  -- The session values of the program's logged person on this connection:
  -- @CurrOsobaGUID, @CurrugrpGUID and @CurrLogin (and the client's
  -- @session.* copies of them) are taken from the open logged session of
  -- CONNECTION_ID() in this server run, never from what the client set, so
  -- a station cannot name someone else; without such a session they are
  -- empty. The station's own texts (computer name, address, network card)
  -- stay as the client set them: they name no one.
BEGIN
  DECLARE v_osoba VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_grupa VARCHAR(38) DEFAULT NULL;
  DECLARE v_login VARCHAR(100) DEFAULT NULL;
  IF v_osoba IS NOT NULL THEN
    SELECT ugrpGUID INTO v_grupa FROM @AUTH@.osoby WHERE GUID = v_osoba LIMIT 1;
    SELECT login INTO v_login FROM @AUTH@._db_logons
     WHERE connection_id = CONNECTION_ID() AND state = 'LOGGED' AND closed_at IS NULL AND osobaGUID = v_osoba
     ORDER BY idn DESC LIMIT 1;
  END IF;
  SET @CurrOsobaGUID = IFNULL(v_osoba, ''), @CurrugrpGUID = IFNULL(v_grupa, ''), @CurrLogin = IFNULL(v_login, '');
  SET @`session.CurrOsobaGUID` = @CurrOsobaGUID, @`session.CurrugrpGUID` = @CurrugrpGUID,
      @`session.CurrLogin` = @CurrLogin;
END
