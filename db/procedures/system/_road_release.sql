CREATE OR REPLACE PROCEDURE _road_release(IN p_name VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Ends this connection's claim of the work p_name (_road_claim); nothing
  -- when it holds none. Outside a transaction, as the claim.
BEGIN
  DECLARE v_me VARCHAR(60) DEFAULT CONCAT(_sys_logon_boot(), '.', CONNECTION_ID());
  DELETE FROM @AUTH@._road_claims WHERE name = p_name AND holder = v_me;
  IF NOT @@autocommit THEN
    COMMIT;
  END IF;
  WHILE IS_USED_LOCK(CONCAT('road.', MD5(CONCAT(DATABASE(), '.', p_name)))) = CONNECTION_ID() DO
    DO RELEASE_LOCK(CONCAT('road.', MD5(CONCAT(DATABASE(), '.', p_name))));
  END WHILE;
END
