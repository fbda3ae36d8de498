CREATE OR REPLACE PROCEDURE _sys_gate_connection()
  READS SQL DATA SQL SECURITY DEFINER
  -- Run by the server's init_connect for every connection of a workstation
  -- account (its default role "<database>_gate", scripts/dbserver): the
  -- connection ends after 'LOGON.Gate.Idle.Seconds' (15) without a
  -- statement, so that stations left at the login frame, or programs that
  -- died there, do not keep the account's few connections. A verified
  -- logon gets the server's own idle time back (_authorization), and the
  -- program opens an ended connection again before the logon
  -- (TJConnectionObj::ReviveGate). A connection may set its own idle time:
  -- this bounds what stations left alone hold, while what one station can
  -- hold on purpose is bounded by its own account's connection limit. A
  -- failure here must not end the connection: the server's own idle time
  -- then stays.
  -- Granted to the gate role only.
BEGIN
  DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;
  SET SESSION wait_timeout = LEAST(GREATEST(_sys_logon_int('LOGON.Gate.Idle.Seconds', 15), 1), @@GLOBAL.wait_timeout);
END
