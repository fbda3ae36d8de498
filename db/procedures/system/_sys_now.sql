CREATE OR REPLACE FUNCTION _sys_now()
  RETURNS DATETIME
  NOT DETERMINISTIC NO SQL
  -- The server's real time in the server's own time zone. Every routine and
  -- trigger that writes or judges a time takes it from here: NOW() and
  -- CURRENT_TIMESTAMP follow a session's "SET timestamp" (which any account
  -- may send unless the server runs with secure_timestamp), and NOW() and
  -- SYSDATE() both follow a session's time_zone, so a station could move
  -- waits, expiries and logged times. SYSDATE() reads the clock itself; the
  -- conversion takes the session's zone back out.
BEGIN
  RETURN IF(@@session.time_zone = @@global.time_zone, SYSDATE(),
            CONVERT_TZ(SYSDATE(), @@session.time_zone, @@global.time_zone));
END
