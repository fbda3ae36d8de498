CREATE OR REPLACE TRIGGER log_bi BEFORE INSERT ON `log` FOR EACH ROW
  -- The server says who wrote an entry, on which connection and when: the
  -- person of the program's logged session on this connection (the login of
  -- his account, read from the logon schema) replaces what the client wrote; without a logged session
  -- (a refused logon) the client's text stays, as what was typed. The time is
  -- the server's clock (SYSDATE()), which a session's SET timestamp does not
  -- move.
BEGIN
  DECLARE v_osoba VARCHAR(38) DEFAULT _sys_session_person();
  SET NEW.czas = SYSDATE(), NEW.sessionid = CONNECTION_ID(), NEW.server_run = IFNULL(_sys_logon_run(), 0), NEW.converted = 0, NEW.compressed = 0,
      NEW.Info_View = NULL;
  IF v_osoba IS NOT NULL THEN
    SET NEW.osobaguid = v_osoba;
    SET NEW.useridn = IFNULL((SELECT login FROM @AUTH@._user_accounts WHERE osobaGUID = v_osoba LIMIT 1),
                             NEW.useridn);
  ELSE
    SET NEW.osobaguid = '';
  END IF;
END
