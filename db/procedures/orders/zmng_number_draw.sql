CREATE OR REPLACE PROCEDURE zmng_number_draw(IN p_guid VARCHAR(38), IN p_source VARCHAR(38), IN p_prefix VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The number of an order being saved, given and written by the server
  -- (_zmng_number_give). Answers one row: Nr, the counter (0 for a clone's
  -- number), and Numer, the number written.
BEGIN
  DECLARE v_nr INT DEFAULT NULL;
  DECLARE v_text VARCHAR(100) DEFAULT NULL;
  CALL _zmng_number_give(p_guid, p_source, p_prefix, v_nr, v_text);
  SELECT v_nr AS Nr, v_text AS Numer;
END
