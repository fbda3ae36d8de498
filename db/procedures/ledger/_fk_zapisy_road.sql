CREATE OR REPLACE PROCEDURE _fk_zapisy_road(IN p_open INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Opens (p_open 1) or closes (0) this connection's road of a ledger
  -- routine (_zapisy_roads), while which the lines' guard lets the routine,
  -- which checked its own right, post, close and number lines. Called
  -- inside the routine's unit, so a failed unit leaves no road open.
  -- Internal (not granted).
BEGIN
  IF p_open THEN
    INSERT IGNORE INTO @AUTH@._zapisy_roads (connection_id) VALUES (CONNECTION_ID());
  ELSE
    DELETE FROM @AUTH@._zapisy_roads WHERE connection_id = CONNECTION_ID();
  END IF;
END
