CREATE OR REPLACE FUNCTION _dbobj_series_wlasny(p_idn INT) RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- Whether the series row p_idn was made by the session's person of this
  -- connection; 0 without a logged session.
BEGIN
  RETURN EXISTS (SELECT 1 FROM @AUTH@.dbobj_series s
                  WHERE s.idn = p_idn AND s.UserGUID = IFNULL(_sys_session_person(), '-'));
END
