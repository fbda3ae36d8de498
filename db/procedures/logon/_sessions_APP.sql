CREATE OR REPLACE PROCEDURE _sessions_APP(
  IN p_action VARCHAR(64),
  IN p_session VARCHAR(64),
  IN p_par3 TEXT,
  IN p_par4 TEXT,
  IN p_par5 TEXT,
  IN p_par6 TEXT,
  IN p_station TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'NEW' (station text "&log_HOST=..&log_HOST_NAME=..&log_MACADDRESS=..
  -- &log_APPNAME=..&log_APP_ID=..&log_APP_VER=..&" in the last argument):
  -- opens a session of this connection in state NEW and answers its key in
  -- "GUID", a braced GUID of 128 random bits. Nobody is logged on by it.
BEGIN
  DECLARE v_hex CHAR(32);
  DECLARE v_key VARCHAR(38);
  DECLARE v_err TEXT;
  IF p_action = 'NEW' THEN
    SET v_hex = UPPER(HEX(RANDOM_BYTES(16)));
    SET v_key = CONCAT('{', SUBSTRING(v_hex, 1, 8), '-', SUBSTRING(v_hex, 9, 4), '-', SUBSTRING(v_hex, 13, 4), '-',
                       SUBSTRING(v_hex, 17, 4), '-', SUBSTRING(v_hex, 21, 12), '}');
    INSERT INTO _db_logons (session_key_sha, connection_id, state, host, host_name, mac_address, app_name, app_id,
                            app_ver)
    VALUES (SHA2(v_key, 256), CONNECTION_ID(), 'NEW',
            LEFT(IFNULL(_sys_url_param(p_station, 'log_HOST'), ''), 255),
            LEFT(IFNULL(_sys_url_param(p_station, 'log_HOST_NAME'), ''), 255),
            LEFT(IFNULL(_sys_url_param(p_station, 'log_MACADDRESS'), ''), 64),
            LEFT(IFNULL(_sys_url_param(p_station, 'log_APPNAME'), ''), 255),
            LEFT(IFNULL(_sys_url_param(p_station, 'log_APP_ID'), ''), 255),
            LEFT(IFNULL(_sys_url_param(p_station, 'log_APP_VER'), ''), 64));
    SELECT v_key AS GUID;
  ELSE
    SET v_err = CONCAT('Nieznana akcja procedury _sessions_APP: ', LEFT(IFNULL(p_action, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_err;
  END IF;
END
