CREATE OR REPLACE PROCEDURE _opng_mark_road(IN p_guid VARCHAR(38), IN p_open INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Opens (p_open 1) or closes (0) this connection's road to the marks of
  -- the document p_guid (_opng_mark_roads), which the documents' guard
  -- (opng_guard_bu) lets change only while it is open. Called by the
  -- routines that check their right before they write a mark, inside their
  -- transaction, the close right after the mark's write.
  -- Internal (not granted).
BEGIN
  IF p_open THEN
    INSERT IGNORE INTO @AUTH@._opng_mark_roads (connection_id, GUID) VALUES (CONNECTION_ID(), p_guid);
  ELSE
    DELETE FROM @AUTH@._opng_mark_roads WHERE connection_id = CONNECTION_ID() AND GUID = p_guid;
  END IF;
END
