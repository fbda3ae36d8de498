CREATE OR REPLACE FUNCTION _ng_e_owner_key()
  RETURNS VARCHAR(64)
  NOT DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The random key under which this connection's proofs of owning copies are
  -- kept (_ng_e_owners): made at the connection's first proof and held in
  -- its @ng_e_owner_key. A key the client changed only makes the next write
  -- check the session in full again; a row left by a connection of an
  -- earlier server run carries a key no new connection holds.
BEGIN
  IF @ng_e_owner_key IS NULL OR @ng_e_owner_key NOT REGEXP '^[0-9a-f]{64}$' THEN
    SET @ng_e_owner_key = SHA2(CONCAT(UUID(), HEX(RANDOM_BYTES(16))), 256);
  END IF;
  RETURN @ng_e_owner_key;
END
