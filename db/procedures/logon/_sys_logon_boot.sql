CREATE OR REPLACE FUNCTION _sys_logon_boot()
  RETURNS BIGINT
  NOT DETERMINISTIC MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The number of the running server run: a random number drawn by the
  -- first call after the server started and kept in a MEMORY table of the
  -- logon schema, which every restart empties. A session belongs to the
  -- server run it was opened in; connection numbers start again with a new
  -- run, however soon after the previous start it begins (a start time read
  -- from the clock could not tell two runs within its tolerance apart).
  -- Triggers and functions read the number through _sys_logon_run(): this
  -- function's INSERT would lock the MEMORY table for writing for the whole
  -- of every statement that reaches it.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_run BIGINT DEFAULT NULL;
  SELECT run_key INTO v_run FROM @AUTH@._server_run WHERE id = 1;
  IF v_run IS NULL THEN
    INSERT IGNORE INTO @AUTH@._server_run (id, run_key) VALUES (1, CAST(CONV(HEX(RANDOM_BYTES(7)), 16, 10) AS SIGNED));
    SELECT run_key INTO v_run FROM @AUTH@._server_run WHERE id = 1;
  END IF;
  RETURN v_run;
END
