CREATE OR REPLACE PROCEDURE kontrah_bulk_prepare()
  MODIFIES SQL DATA
  -- Makes the session's empty tables of a bulk load of counterparties
  -- (kontrah_bulk) and their branches (kontrah_branze_bulk), bank accounts
  -- (rachbankowe_bulk), contacts (kontakty_bulk) and attachments
  -- (dokumenty_bulk): temporary, with the columns and defaults of the
  -- tables (a key number defaults to 0: the table gives it) and no keys,
  -- so filling them costs little: they are Aria tables without a log (the
  -- staged rows are no transaction's work; the load's copy of them is).
  -- Only temporary tables are made, so a transaction of the caller (also an
  -- XA branch) goes on. kontrah_bulk_load moves their rows into the tables.
BEGIN
  DECLARE v_i INT DEFAULT 0;
  DECLARE v_table VARCHAR(64);
  DECLARE v_columns MEDIUMTEXT;
  DECLARE v_len BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  SET SESSION group_concat_max_len = 1048576;
  WHILE v_i < 5 DO
    SET v_i = v_i + 1;
    SET v_table = ELT(v_i, 'kontrah', 'kontrah_branze', 'rachbankowe', 'kontakty', 'dokumenty');
    SELECT GROUP_CONCAT(CONCAT('`', REPLACE(COLUMN_NAME, '`', '``'), '` ', COLUMN_TYPE,
                               IF(COLLATION_NAME IS NULL, '', CONCAT(' COLLATE ', COLLATION_NAME)),
                               IF(IS_NULLABLE = 'NO', ' NOT NULL', ' NULL'),
                               IF(EXTRA LIKE '%auto_increment%', ' DEFAULT 0',
                                  IF(COLUMN_DEFAULT IS NULL, '', CONCAT(' DEFAULT ', COLUMN_DEFAULT))))
                        ORDER BY ORDINAL_POSITION)
      INTO v_columns
      FROM information_schema.COLUMNS
     WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = v_table AND IS_GENERATED = 'NEVER';
    EXECUTE IMMEDIATE CONCAT('CREATE OR REPLACE TEMPORARY TABLE ', v_table, '_bulk (', v_columns,
                             ') ENGINE=Aria TRANSACTIONAL=0 DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci');
  END WHILE;
  SET SESSION group_concat_max_len = v_len;
END
