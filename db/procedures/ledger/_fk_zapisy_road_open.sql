CREATE OR REPLACE FUNCTION _fk_zapisy_road_open()
  RETURNS INT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- Whether a ledger routine's road is open on this connection.
  -- Internal (not granted).
BEGIN
  RETURN EXISTS (SELECT 1 FROM @AUTH@._zapisy_roads WHERE connection_id = CONNECTION_ID());
END
