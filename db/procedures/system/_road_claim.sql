CREATE OR REPLACE PROCEDURE _road_claim(IN p_name VARCHAR(100), IN p_wait INT, IN p_stale INT, OUT p_ok INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Takes the piece of work p_name for this connection, waiting at most
  -- p_wait seconds for another connection to end it: p_ok 1 when taken, 0
  -- when it is still another's. Outside a transaction only (the claim is
  -- committed at once, so that every node of a cluster sees it; two nodes
  -- claiming at once are told apart by the cluster's certification, the
  -- loser sees the winner's row). The connection also holds its server's
  -- named lock of the name, which ends with the connection: a claim of a
  -- connection of this server run that no longer holds it is left over and
  -- taken over at once; one of another server (a cluster's other node, an
  -- earlier run) after p_stale seconds of the server's clock (_sys_now: a
  -- session's own time or zone does not count). The caller ends it with _road_release, also
  -- when it fails.
BEGIN
  DECLARE v_me VARCHAR(60) DEFAULT CONCAT(_sys_logon_boot(), '.', CONNECTION_ID());
  DECLARE v_run VARCHAR(30) DEFAULT CONCAT(_sys_logon_boot(), '.');
  DECLARE v_until DATETIME DEFAULT _sys_now() + INTERVAL p_wait SECOND;
  DECLARE v_local INT DEFAULT NULL;
  DECLARE v_taken INT DEFAULT 0;
  DECLARE v_holder VARCHAR(60);
  DECLARE v_at DATETIME;
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tej pracy nie zaczyna się wewnątrz otwartej transakcji.';
  END IF;
  SET p_ok = 0;
  -- The server's own lock first: stations of one server wait here as they
  -- always did. A server that refuses named locks (a cluster node may)
  -- leaves the claim row alone to hold the work.
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1235 SET v_local = -1;
    SET v_local = GET_LOCK(CONCAT('road.', MD5(CONCAT(DATABASE(), '.', p_name))), p_wait);
  END;
  IF IFNULL(v_local, 0) <> 0 THEN
    claim: LOOP
      SET v_taken = 1;
      BEGIN
        -- Held already, or claimed at the same moment on another node.
        DECLARE CONTINUE HANDLER FOR 1062, 1213 SET v_taken = 0;
        INSERT INTO @AUTH@._road_claims (name, holder, taken_at) VALUES (p_name, v_me, _sys_now());
      END;
      IF NOT @@autocommit THEN
        COMMIT;
      END IF;
      IF v_taken THEN
        SET p_ok = 1;
        LEAVE claim;
      END IF;
      SET v_holder = NULL;
      SELECT holder, taken_at INTO v_holder, v_at FROM @AUTH@._road_claims WHERE name = p_name;
      IF v_holder IS NOT NULL
         AND ((v_local = 1 AND LEFT(v_holder, CHAR_LENGTH(v_run)) = v_run) OR v_holder = v_me
              OR v_at < _sys_now() - INTERVAL p_stale SECOND) THEN
        -- Left over: its connection no longer holds this server's lock.
        DELETE FROM @AUTH@._road_claims WHERE name = p_name AND holder = v_holder;
        IF NOT @@autocommit THEN
          COMMIT;
        END IF;
      ELSEIF _sys_now() >= v_until THEN
        LEAVE claim;
      ELSEIF v_holder IS NOT NULL THEN
        DO SLEEP(0.2);
      END IF;
    END LOOP;
    IF NOT p_ok AND v_local = 1 THEN
      DO RELEASE_LOCK(CONCAT('road.', MD5(CONCAT(DATABASE(), '.', p_name))));
    END IF;
  END IF;
END
