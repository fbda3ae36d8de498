CREATE OR REPLACE PROCEDURE _ng_e_exec(IN p_sql TEXT, IN p_guid VARCHAR(38), IN p_idn INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Runs one statement the edit-copy procedures built from the column names
  -- of the schema (never from a value); the document's GUID and number are
  -- bound to its placeholders ?g and ?i as variables set just before it.
BEGIN
  SET @ng_e_guid = p_guid, @ng_e_idn = p_idn;
  SET @ng_e_sql = REPLACE(REPLACE(p_sql, '?g', '@ng_e_guid'), '?i', '@ng_e_idn');
  PREPARE ng_e_st FROM @ng_e_sql;
  EXECUTE ng_e_st;
  DEALLOCATE PREPARE ng_e_st;
  SET @ng_e_sql = NULL;
END
